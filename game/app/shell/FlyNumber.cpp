/*
 * Makes a number node from a template, places it over a world point and lets it rise, fade and
 * destroy itself. ShowDamage and ShowCurrency call Spawn, fill in the content, then call Animate,
 * which moves the node from the anchored position Spawn gave it. The returned node is destroyed by
 * the fade's completion or the lifetime limit, so callers must not keep the pointer past that.
 */
#include "game/app/shell/FlyNumber.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"

namespace {

constexpr float sDefaultScreenX = 0.5f;  // of the width, for points off screen or behind the camera
constexpr float sDefaultScreenY = 0.62f;

Vec2 ScreenPointOf(World& world, const Vec3& worldPosition) {
    Camera* camera = Camera::Main(world);
    if (!camera) return RectTransformUtility::WorldToScreenPoint(std::nullopt, worldPosition);
    const Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // The 5% margin keeps numbers away from the screen's edge, and the depth test rejects points
    // behind the camera, whose x and y can still look in range. At x = 0.97 the number moves to
    // the default spot, which is (500, 1240) on a 1000 by 2000 screen.
    const bool inView = viewport.z > 0.1f && viewport.x >= 0.05f && viewport.x <= 0.95f &&
                        viewport.y >= 0.05f && viewport.y <= 0.95f;
    if (inView) {
        const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        return Vec2(screen.x, screen.y);
    }
    const Screen& screen = world.Service<Screen>();
    return Vec2(sDefaultScreenX * float(screen.width()), sDefaultScreenY * float(screen.height()));
}

// The node itself, then a plain depth-first search below it.
SceneObject* FindSelfOrBelow(SceneObject& node, std::string_view name) {
    if (node.name() == name) return &node;
    Transform* found = node.transform().FindDepthFirst(name);
    return found ? &found->object() : nullptr;
}

}  // namespace

SceneObject* FlyNumber::Spawn(std::string_view path, const Vec3& worldPosition) {
    const std::shared_ptr<ObjectTemplate> layout = QZUtils::LoadTemplate(path);
    Canvas* root = QZUtils::RootCanvas();
    if (!layout || !root) return nullptr;
    SceneObject* node = Templates::Instantiate(*layout, &root->transform());
    if (!node) return nullptr;
    node->SetActive(true);
    RectTransform& rect = node->UseTransform<RectTransform>();
    rect.setPivot(Vec2(0.5f, 0.5f));
    rect.setAnchorMin(Vec2(0.5f, 0.5f));
    rect.setAnchorMax(Vec2(0.5f, 0.5f));
    // An overlay canvas is drawn without a camera, so the conversion takes none; the other modes
    // need the canvas's own event camera, which may differ from the main camera that projected the
    // world point.
    const std::optional<CameraView> camera =
        root->renderMode() == RenderMode::ScreenSpaceOverlay ? std::nullopt : root->eventCamera();
    Vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
            root->rectTransform(), ScreenPointOf(node->world(), worldPosition), camera, local))
        rect.setAnchoredPosition(local);
    rect.setLocalScale(Vec3::One());
    rect.SetAsLastSibling();
    return node;
}

void FlyNumber::Animate(SceneObject& node, float extraHeight) {
    CanvasGroup* group = node.GetComponent<CanvasGroup>();
    if (!group) group = node.AddComponent<CanvasGroup>();
    // The number lies over the interface and must not catch touches meant for the controls under
    // it.
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    group->setAlpha(1.0f);

    RectTransform& rect = node.UseTransform<RectTransform>();
    rect.setAnchoredPosition(rect.anchoredPosition() +
                             Vec2(Random::Global().Range(-sJitter, sJitter), extraHeight));
    RectTransform* moving = &rect;
    // Read after the shift above, so the rise counts from the shifted place: a damage number
    // starts 48 units above its point and ends 48 + 96 = 144 above it.
    const Vec2 end = rect.anchoredPosition() + Vec2(0.0f, sRise);
    Tweens::To<Vec2>([moving] { return moving->anchoredPosition(); },
                     [moving](Vec2 p) { moving->setAnchoredPosition(p); }, end, sRiseSeconds)
        .SetTarget(moving)
        .SetEase(Ease::OutCubic)
        .SetUnscaledTime();
    SceneObject* owner = &node;
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, sFadeSeconds)
        .SetDelay(sFadeDelay)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([owner] { owner->world().Destroy(owner); });  // the tween dies with the group
    // The fade ends at 0.7 + 0.2 = 0.9 s, together with the rise, and normally destroys the node
    // first; this is the limit if it does not complete.
    node.world().Destroy(&node, sLifetime);
}

SceneObject* FlyNumber::ShowDamage(int32_t amount, const Vec3& worldPosition) {
    SceneObject* node = Spawn(DamagePath, worldPosition);
    if (!node) return nullptr;
    if (Text* text = node->GetComponentInChildren<Text>(true)) {
        // Widened first because the size of INT32_MIN, 2147483648, does not fit in 32 bits; the
        // cap below brings it to 2147483647.
        const int64_t size = std::llabs(int64_t(amount));
        text->setText("-" + GameManager::K1(int32_t(std::min<int64_t>(size, INT32_MAX))));
    }
    Animate(*node, 48.0f);
    return node;
}

SceneObject* FlyNumber::ShowCurrency(int32_t amount, const Vec3& worldPosition, bool isGem) {
    SceneObject* node = Spawn(CurrencyPath, worldPosition);
    if (!node) return nullptr;
    if (SceneObject* count = FindSelfOrBelow(*node, "count"))
        if (Text* text = count->GetComponent<Text>()) text->setText("+" + GameManager::KM(amount));
    if (SceneObject* icon = FindSelfOrBelow(*node, "icon")) {
        if (Image* image = icon->GetComponent<Image>()) {
            SpriteHandle sprite = UiAtlas::GetSprite(isGem ? "game_diamond" : "game_coin1");
            // A second name is tried only when the first is found nowhere; if both fail, the image
            // keeps the template's sprite.
            if (!sprite) sprite = UiAtlas::GetSprite(isGem ? "sign_diamond" : "game_coin");
            if (sprite) image->setSprite(std::move(sprite));
        }
    }
    Animate(*node, 0.0f);
    return node;
}
