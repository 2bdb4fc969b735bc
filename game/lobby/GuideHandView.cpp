/*
 * Plays an endless press loop with a hand and the circle beside it. Creation lines the two up,
 * then records the rest pose, the retreat position and the circle's scale and colour; the later
 * phases work from those recorded values. Enabling starts a retreat, and each phase, when it
 * completes, starts the other one through PlayPhase. The running phase is held in one tween
 * handle, so disabling kills it and puts the recorded pose back.
 */
#include "game/lobby/GuideHandView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/kit/QZUtils.h"

void GuideHandView::OnCreate() {
    if (Image* own = GetComponent<Image>()) own->setRaycastTarget(false);
    mHand = dynamic_cast<RectTransform*>(&transform());
    if (Transform* parent = transform().parent())
        if (SceneObject* sphere = QZUtils::FindObjectByName(&parent->object(), "Sphere"))
            mCircle = dynamic_cast<RectTransform*>(&sphere->transform());

    if (mHand && mCircle) {
        mCircleImage = mCircle->object().GetComponent<Image>();
        if (mCircleImage) mCircleImage->setRaycastTarget(false);
        // Both calls move things, so they come before the rest position and the retreat offset are
        // read below.
        PinPivotToCircle(*mHand, *mCircle);
        PlaceCircleAtParentCenter();
    }

    mRestPosition = mHand ? mHand->anchoredPosition() : Vec2::Zero();
    mRetreatPosition = mRestPosition + RetreatOffset();
    if (mCircle) mCircleScale = mCircle->localScale();
    if (mCircleImage) mCircleColor = mCircleImage->color();
    mCreated = true;
}

void GuideHandView::PinPivotToCircle(RectTransform& hand, RectTransform& circle) {
    const Rect circleRect = circle.rect();
    const Vec3 centreWorld = circle.TransformPoint(Vec3(circleRect.Center().x, circleRect.Center().y, 0.0f));
    const Vec3 centre = hand.InverseTransformPoint(centreWorld);
    const Rect handRect = hand.rect();
    // An empty rect would divide by zero below, so the pivot stays as it was.
    if (handRect.width <= 0.0f || handRect.height <= 0.0f) return;
    const Vec2 oldPivot = hand.pivot();
    const Vec2 newPivot{(centre.x - handRect.xMin()) / handRect.width,
                        (centre.y - handRect.yMin()) / handRect.height};
    const Vec2 size{handRect.width, handRect.height};
    const Vec2 shift = Vec2::Scale(size, newPivot - oldPivot);
    hand.setPivot(newPivot);
    // setPivot keeps the anchored position, which moves the rect; put it back where it was.
    hand.setAnchoredPosition(hand.anchoredPosition() + shift);
}

void GuideHandView::PlaceCircleAtParentCenter() {
    if (!mCircle) return;
    auto* root = dynamic_cast<RectTransform*>(mCircle->parent());
    if (!root || !root->parent()) return;
    root->setAnchorMin({0.5f, 0.5f});
    root->setAnchorMax({0.5f, 0.5f});
    root->setPivot({0.5f, 0.5f});
    // The circle's own offset is cancelled through its parent: a circle at (30, -10) puts the
    // parent at (-30, 10).
    root->setAnchoredPosition(Vec2::Zero() - mCircle->anchoredPosition());
}

Vec2 GuideHandView::RetreatOffset() const {
    if (!mHand || !mCircle) return {RetreatDistance, -19.8f};
    Vec2 d = mHand->anchoredPosition() - mCircle->anchoredPosition();
    // Closer than one unit, the direction is too weak to normalise, so a fixed one to the right
    // and down is used.
    if (d.SqrMagnitude() < 1.0f) d = {1.0f, -0.45f};
    return d.Normalized() * RetreatDistance;
}

void GuideHandView::ResetPose() {
    if (mHand) mHand->setAnchoredPosition(mRestPosition);
    if (mCircle) mCircle->setLocalScale(mCircleScale);
    if (mCircleImage) mCircleImage->setColor(mCircleColor);
}

void GuideHandView::OnEnable() {
    // Before OnCreate the recorded pose is still the default, and resetting to it would move the
    // hand to zero.
    if (!mCreated) return;
    ResetPose();
    Play();
}

void GuideHandView::OnDisable() {
    Stop();
}

void GuideHandView::Play() {
    Stop();
    if (mHand) PlayRetreat();
}

void GuideHandView::Stop() {
    // Killed first, so that no running tween writes over the restored pose.
    mTween.Kill();
    ResetPose();
}

void GuideHandView::PlayRetreat() {
    PlayPhase(mRetreatPosition, mCircleScale, mCircleColor.a, RetreatDuration, true);
}

void GuideHandView::PlayPress() {
    // A circle with alpha 0.8 fades to 0.4 while it grows; the next retreat brings back both
    // authored values.
    PlayPhase(mRestPosition, mCircleScale * CircleExpand, mCircleColor.a * 0.5f, PressDuration, false);
}

void GuideHandView::PlayPhase(Vec2 handTo, Vec3 circleTo, float alphaTo, float duration, bool thenPress) {
    RectTransform* hand = mHand.Get();
    if (!hand) return;
    SequenceHandle sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Property(*hand, &RectTransform::anchoredPosition,
                                     &RectTransform::setAnchoredPosition, handTo, duration)
                        .SetEase(Ease::InOutSine));
    if (RectTransform* circle = mCircle.Get())
        sequence.Join(Tweens::Scale(*circle, circleTo, duration).SetEase(Ease::InOutSine));
    if (Image* image = mCircleImage.Get()) {
        auto alpha = [](const Image& i) { return i.color().a; };
        auto setAlpha = [](Image& i, float a) {
            Color c = i.color();
            c.a = a;
            i.setColor(c);
        };
        sequence.Join(Tweens::Property(*image, alpha, setAlpha, alphaTo, duration).SetEase(Ease::InOutSine));
    }
    // The sequence dies with this component's object, so `this` is safe in the callback.
    sequence.SetTarget(&object()).SetUnscaledTime().OnComplete([this, thenPress] {
        if (thenPress)
            PlayPress();
        else
            PlayRetreat();
    });
    // Replaces the handle of the finished phase, so Stop reaches whichever phase is running.
    mTween = sequence;
}
