#pragma once
#include "engine/core/Component.h"

/// Sits in an empty scene that frees memory: drops every cached resource nothing holds.
class LoadingBlankScene : public Component {
public:
    void OnStart() override;
};
