#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class Transform;

/// The tutorial hand without its cover and press loop, swiping left or right over and over.
/// Nothing of it takes touches. Real time throughout.
class GuideSwipeHint final : public Component {
public:
    static constexpr const char* sTemplatePath = "UI/Prefabs_1/Game/GuideHand";
    static constexpr float SwipeDistance = 160.0f;  // canvas units, end to end
    static constexpr float SwipeDuration = 0.7f;    // seconds
    static constexpr float FadeDuration = 0.15f;    // seconds

    /// Under `parent`; a direction of 0 or more swipes to the right. `offsetY` in canvas units.
    static GuideSwipeHint* Show(Transform* parent, float direction, float offsetY);
    void Play(float direction, float offsetY);
    void Hide();

    CanvasGroup* group() const { return mGroup.Get(); }

    void OnDestroy() override;

private:
    Ref<RectTransform> mRoot;
    Ref<CanvasGroup> mGroup;
    TweenHandle mTween;
};
