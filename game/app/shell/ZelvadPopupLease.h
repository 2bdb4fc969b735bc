#pragma once
#include "engine/core/Component.h"

/// Keeps its popup registered with the display-ad layer while it is enabled.
class ZelvadPopupLease : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
