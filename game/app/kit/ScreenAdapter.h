#pragma once
#include "engine/core/Component.h"

/// Pulls its rectangle in from the screen edges by the safe-area margins, once,
/// when created. Later changes of the safe area or the rectangle are not followed.
class ScreenAdapter : public Component {
public:
    void OnCreate() override;
};
