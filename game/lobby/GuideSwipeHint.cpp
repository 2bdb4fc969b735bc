/*
 * Turns an instance of the hand template into a looping swipe hint. Show strips the cover and
 * press views, turns off raycasts, and then adds this component and starts it. Play loops one
 * sequence of fading in, sliding across and fading out until the object is destroyed.
 */
#include "game/lobby/GuideSwipeHint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/app/kit/QZUtils.h"
#include "game/lobby/GuideHandView.h"

GuideSwipeHint* GuideSwipeHint::Show(Transform* parent, float direction, float offsetY) {
    SceneObject* root = QZUtils::Instantiate(sTemplatePath, parent);
    World& world = root->world();
    // Removed at once, not at a later point, so the searches below no longer meet it.
    if (SceneObject* cover = QZUtils::FindObjectByName(root, "cover")) world.DestroyImmediate(cover);
    // Disabling each view on the way out stops its press loop and puts the hand back at rest.
    for (GuideHandView* view : root->GetComponentsInChildren<GuideHandView>(true))
        world.DestroyImmediate(view);
    for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(false);

    GuideSwipeHint* hint = root->AddComponent<GuideSwipeHint>();
    hint->mRoot = dynamic_cast<RectTransform*>(&root->transform());
    CanvasGroup* group = root->GetComponent<CanvasGroup>();
    if (!group) group = root->AddComponent<CanvasGroup>();
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    hint->mGroup = group;
    // Only the sign of the direction counts: 0 becomes 1 and -0.3 becomes -1.
    hint->Play(direction >= 0.0f ? 1.0f : -1.0f, offsetY);
    return hint;
}

void GuideSwipeHint::Play(float direction, float offsetY) {
    RectTransform* root = mRoot.Get();
    CanvasGroup* group = mGroup.Get();
    if (!root || !group) return;
    // Playing again replaces the loop; two of them would fight over position and alpha.
    mTween.Kill();
    // The anchors are set before the position, which is measured from them.
    root->setAnchorMin({0.5f, 0.5f});
    root->setAnchorMax({0.5f, 0.5f});
    const float half = SwipeDistance * 0.5f;
    // A direction of 1 runs from x = -80 to 80, and -1 runs the other way.
    const Vec2 from{-direction * half, offsetY};
    const Vec2 to{direction * half, offsetY};
    root->setAnchoredPosition(from);
    group->setAlpha(0.0f);

    SequenceHandle sequence = Tweens::NewSequence();
    sequence.Append(
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, FadeDuration));
    sequence.Append(Tweens::Property(*root, &RectTransform::anchoredPosition,
                                     &RectTransform::setAnchoredPosition, to, SwipeDuration)
                        .SetEase(Ease::InOutSine));
    sequence.Append(
        Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, FadeDuration));
    // Both the root and the group live on this object, which the sequence dies with.
    sequence.AppendCallback([root, from] { root->setAnchoredPosition(from); });
    // One round lasts 0.15 + 0.7 + 0.15 = 1 second. The jump back to the start happens at zero
    // alpha, so it is not seen.
    sequence.SetLoops(-1, LoopType::Restart).SetUnscaledTime().SetTarget(&object());
    mTween = sequence;
}

void GuideSwipeHint::Hide() {
    // Destroys the whole object, not just this component; OnDestroy then kills the loop.
    object().world().Destroy(&object());
}

void GuideSwipeHint::OnDestroy() {
    mTween.Kill();
}
