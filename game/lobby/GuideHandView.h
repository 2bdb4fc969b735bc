#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// The tutorial hand that keeps pressing the circle beside it ("Sphere"): it lifts off,
/// comes back down while the circle swells and fades, and again, for as long as it is
/// enabled. Every tween runs on real time, so the hand moves while the game is slowed
/// or stopped.
class GuideHandView final : public Component {
public:
    static constexpr float RetreatDistance = 36.0f;  // canvas units
    static constexpr float RetreatDuration = 1.12f;  // seconds
    static constexpr float PressDuration = 0.64f;    // seconds
    static constexpr float CircleExpand = 1.3f;      // times the authored circle scale

    Vec2 restPosition() const { return mRestPosition; }
    Vec2 retreatPosition() const { return mRetreatPosition; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void PinPivotToCircle(RectTransform& hand, RectTransform& circle);
    void PlaceCircleAtParentCenter();
    Vec2 RetreatOffset() const;
    void ResetPose();
    void Play();
    void Stop();
    void PlayRetreat();
    void PlayPress();
    /// Moves the hand, scales the circle and fades its image, all together.
    void PlayPhase(Vec2 handTo, Vec3 circleTo, float alphaTo, float duration, bool thenPress);

    Ref<RectTransform> mHand;
    Ref<RectTransform> mCircle;
    Ref<Image> mCircleImage;
    Vec2 mRestPosition;
    Vec2 mRetreatPosition;
    Vec3 mCircleScale{1.0f, 1.0f, 1.0f};
    Color mCircleColor = Color::White();
    SequenceHandle mTween;
    bool mCreated = false;
};
