/*
 * Drives a cool-down ring that hangs on the canvas over a motorcycle. Create clones the template
 * and OnCreate gathers the group, the fill image and the cameras. Show starts two tweens, one on
 * the group's alpha and one on the image's fill, and the end of the fill starts the fade-out.
 * LateUpdate then places the ring from the target's world position, and its alpha of 0 for a
 * missing or dead target overrides what the tweens wrote.
 */
#include "game/race/AttackCooldownTips.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/app/kit/QZUtils.h"
#include "game/riders/Motorcycle.h"

namespace {
TweenHandle Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, seconds)
        .SetEase(Ease::Linear);
}
}  // namespace

AttackCooldownTips* AttackCooldownTips::Create() {
    Canvas* root = QZUtils::RootCanvas();
    SceneObject* node = root ? QZUtils::Instantiate(TemplatePath, &root->transform()) : nullptr;
    if (!node) return nullptr;
    auto* tips = node->AddComponent<AttackCooldownTips>();
    node->transform().SetAsFirstSibling();
    return tips;
}

void AttackCooldownTips::OnCreate() {
    mGroup = object().GetComponent<CanvasGroup>();
    if (!mGroup) mGroup = object().AddComponent<CanvasGroup>();
    // Transparent until the first Show, so the template's own look never flashes up.
    mGroup->setAlpha(0.0f);
    mGroup->setBlocksRaycasts(false);
    mValue = QZUtils::FindComponent<Image>(&object(), "value");
    mMainCamera = Camera::Main(world());
    if (Canvas* root = QZUtils::RootCanvas()) mCanvasCamera = root->worldCamera();
}

void AttackCooldownTips::Show(float cd, Motorcycle* target) {
    mTarget = target;
    if (CanvasGroup* group = mGroup.Get()) {
        Tweens::KillTarget(*group);
        group->setAlpha(0.0f);
        Fade(*group, 1.0f, sFadeSeconds);
    }
    Image* value = mValue.Get();
    if (!value) return;
    // Killing the old fill also drops its completion, which would otherwise fade the ring out in
    // the middle of the new cool-down.
    Tweens::KillTarget(*value);
    value->setFillAmount(0.0f);
    // The callback holds a Ref instead of `this`, so a ring destroyed during the fill leaves it
    // with nothing to do.
    Ref<CanvasGroup> group = mGroup;
    Tweens::Property(*value, &Image::fillAmount, &Image::setFillAmount, 1.0f, cd)
        .SetEase(Ease::Linear)
        .OnComplete([group] {
            if (CanvasGroup* fading = group.Get()) Fade(*fading, 0.0f, sFadeSeconds);
        });
}

void AttackCooldownTips::LateUpdate(float dt) {
    (void)dt;
    Motorcycle* target = mTarget.Get();
    // After the tweens: a dead motorcycle hides the ring even while its fade-in still runs.
    if (!target || target->HP <= 0) {
        if (CanvasGroup* group = mGroup.Get()) group->setAlpha(0.0f);
        return;
    }
    Camera* camera = mMainCamera.Get();
    Canvas* canvas = QZUtils::RootCanvas();
    if (!camera || !mCanvasCamera || !canvas) return;
    // The rise is added in the world, before projection: a motorcycle at (4, 0, 50) puts the ring
    // at the screen point of (4, 2.3, 50).
    const Vec3 screen = camera->WorldToScreenPoint(target->transform().position() + Vec3(0.0f, sRise, 0.0f));
    // Our screen and camera canvases use screen pixels as world units: the point on the canvas.
    Vec3 world;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(
            canvas->rectTransform(), Vec2(screen.x, screen.y), canvas->eventCamera(), world))
        transform().setPosition(world);
}
