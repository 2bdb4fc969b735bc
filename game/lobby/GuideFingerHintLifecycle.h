#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Takes the spotlight down when the hint it sits on goes away.
class GuideFingerHintLifecycle final : public Component {
public:
    void Bind(Transform* target);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideSpotlight();

    Ref<Transform> mTarget;  // kept for whoever binds it; nothing reads it yet
};
