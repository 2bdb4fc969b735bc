/*
 * Shows one motorcycle of the shop's list as a model that drops into place, and steps through the
 * list. RequestSelect starts a routine that updates the attribute panel, waits for ThemePackCover
 * and then has ResetPreview swap the model; one such routine runs at a time. Dragging moves the
 * root node while the drop animates the model below it, so the two movements do not overwrite each
 * other. mSelectIndex ties it together: it names the item shown, stepped from and equipped.
 */
#include "game/shop/MotorcycleScene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/PreviewMotorcycle.h"
#include "game/shop/ShopMotorItemAttributePanel.h"
#include "game/shop/ShowcaseModelPass.h"
#include "game/world/ThemePackCover.h"

namespace {
constexpr int sReleasedMotorcycles = 9;
constexpr float sDefaultRestY = -0.3f;

struct PlaceRow {
    const char* path;
    Vec3 rest;
};
// Content decisions the models were placed by; moto_19 really rests above the root.
constexpr PlaceRow sPlaces[] = {
    {"Entities/Motocycle_1/moto_7/motor_07", {0.0f, -0.3f, 0.21f}},
    {"Entities/Motocycle_1/moto_10/motor_10", {0.0f, -0.3f, 0.4f}},
    {"Entities/Motocycle_1/moto_11/motor_11", {0.0f, -0.3f, 0.22f}},
    {"Entities/Motocycle_1/moto_12/motor_12", {0.0f, -0.3f, 0.14f}},
    {"Entities/Motocycle_1/moto_14/motor_14", {0.0f, -0.3f, 0.397f}},
    {"Entities/Motocycle_1/moto_15/motor_15", {0.0f, -0.3f, 0.5f}},
    {"Entities/Motocycle_1/moto_17/motor_17", {0.0f, -0.3f, 0.14f}},
    {"Entities/Motocycle_1/moto_18/motor_18", {0.0f, -0.3f, 0.22f}},
    {"Entities/Motocycle_1/moto_19/motor_19", {0.0f, 0.31f, 0.19f}},
};
}  // namespace

const bool MotorcycleScene::sResetRegistered = HostStatics::Add([] { selected.reset(); });

// Gives null for an index outside the list, which also covers an empty list; callers test for it.
std::shared_ptr<ShopDataMotorcycle> MotorcycleScene::ItemAt(int32_t index) const {
    const auto& list = ShopManager::Instance().motorcycles();
    if (index < 0 || index >= int32_t(list.size())) return nullptr;
    return list[size_t(index)];
}

Routine MotorcycleScene::ShopBootRoutine() {
    (void)sResetRegistered;
    HideArtSpotlights();
    co_await NextFrame();
    mShopMotorItemAttributePanel = SetupControls<ShopMotorItemAttributePanel>();

    ShopManager& shop = ShopManager::Instance();
    // The order is refreshed before the count and the start index are taken, as both are read from
    // that list.
    shop.RefreshMotorcycleOrder();
    mCount = int32_t(shop.motorcycles().size());
    std::shared_ptr<ShopDataMotorcycle> start =
        selected ? shop.GetVisibleMotorcycle(selected->shopDataTemplate()) : nullptr;
    // A requested item that is not visible in the shop falls back to the selected motorcycle, and
    // without one the list starts at index 0.
    if (!start) start = shop.selectedMotorcycle();
    const int32_t startIndex = start ? start->index() : 0;
    selected.reset();
    // Only the press is hooked up here; it adds the drag and release handlers itself.
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents())
        relay->onPointerDown.Add(this, &MotorcycleScene::OnTouchScreenBegin);
    setLastEnterDays(GameManager::nowDay());
    co_await NextFrame();
    RequestSelect(startIndex);
    // Keeps the boot routine going until the first selection has finished.
    while (SelectionRunning())
        co_await NextFrame();
}

bool MotorcycleScene::SelectionRunning() const {
    return mSelectRoutine && world().routines().IsRunning(mSelectRoutine);
}

void MotorcycleScene::RequestSelect(int32_t index) {
    // A request made while a selection is still running is dropped, not queued.
    if (index < 0 || index >= mCount || SelectionRunning()) return;
    mSelectRoutine = StartRoutine(SelectWhenReady(index));
}

Routine MotorcycleScene::SelectWhenReady(int32_t index) {
    // Index and attribute panel change at once, while the old model stays in place until the new
    // one is ready.
    mSelectIndex = index;
    const std::shared_ptr<ShopDataMotorcycle> item = ItemAt(index);
    if (ShopMotorItemAttributePanel* panel = mShopMotorItemAttributePanel.Get(); panel && item)
        panel->setShopData(item);
    if (item)
        co_await ThemePackCover::EnsureMotorcycle(PreviewMotorcycle::ResourcePath(item->shopDataTemplate()),
                                                  true);
    // The model comes a frame later, so the handle is stored before the routine can end.
    co_await NextFrame();
    ResetPreview();
    mSelectRoutine = {};
}

// Swaps the model directly, without the routine and its wait for ThemePackCover.
void MotorcycleScene::setSelectIndex(int32_t index) {
    if (index < 0 || index >= mCount) return;
    mSelectIndex = index;
    ResetPreview();
}

void MotorcycleScene::ResetPreview() {
    if (PreviewMotorcycle* last = mLastPreviewMotorcycle.Get()) world().Destroy(&last->object());
    mLastPreviewMotorcycle.Reset();
    const std::shared_ptr<ShopDataMotorcycle> item = ItemAt(mSelectIndex);
    if (!item) return;
    if (ShopMotorItemAttributePanel* panel = mShopMotorItemAttributePanel.Get()) panel->setShopData(item);
    Transform* root = ccMotorRootTransform();
    const std::shared_ptr<MotorcycleTemplate>& row = item->shopDataTemplate();
    PreviewMotorcycle* preview = PreviewMotorcycle::Create(row, root);
    mLastPreviewMotorcycle = preview;
    const Vec3 rest = PreviewPlace(row->prefabPath);
    Transform& model = preview->transform();
    // With a rest height of -0.3 and a drop height of 0.6 the model starts at 0.3 and bounces down
    // to -0.3.
    model.setLocalPosition(rest + Vec3(0.0f, sDropHeight, 0.0f));
    Tweens::LocalMove(model, rest, sDropSeconds).SetEase(Ease::OutBounce);
    ShowcaseModelPass::Claim(ccMainCamera_Camera(), &preview->object());
    if (root) {
        // A drag may have left the root off centre or a spring-back may still be running; both
        // would shift the new model.
        Tweens::KillTarget(*root);
        root->setLocalPosition(Vec3::Zero());
    }
    ShowSelected(mSelectIndex, mCount, row->name);
}

// Compares whole paths: first the numbered catalogue models, which share one place, then the
// table. An unlisted path rests at -0.3 in height with no shift along z.
Vec3 MotorcycleScene::PreviewPlace(const std::string& modelPath) {
    for (int n = 1; n <= sReleasedMotorcycles; ++n)
        if (modelPath == MotorcycleCatalog::ReleasedModelPath(n)) return {0.0f, -0.3f, 0.2f};
    for (const PlaceRow& row : sPlaces)
        if (modelPath == row.path) return row.rest;
    return {0.0f, sDefaultRestY, 0.0f};
}

Vec3 MotorcycleScene::UpgradeEffectPosition() const {
    const PreviewMotorcycle* preview = mLastPreviewMotorcycle.Get();
    if (!preview) {
        // Without a model the effect goes to the root node, or to the world origin when that is
        // missing too.
        const Transform* root = mMotorRootTransform.Get();
        return root ? root->position() : Vec3::Zero();
    }
    bool found = false;
    Bounds box;
    for (Renderer* renderer : preview->object().GetComponentsInChildren<Renderer>(false)) {
        if (!renderer->enabled()) continue;
        // Other kinds of renderer are left out, so they cannot stretch the box beyond the model's
        // meshes.
        if (!dynamic_cast<MeshRenderer*>(renderer) && !dynamic_cast<SkinnedMeshRenderer*>(renderer)) continue;
        // The first bounds replace the default box; encapsulating into it would pull in a box that
        // belongs to no mesh.
        if (!found)
            box = renderer->bounds();
        else
            box.Encapsulate(renderer->bounds());
        found = true;
    }
    if (!found) return preview->transform().position();
    // With a centre height of 0.2 and a half height of 0.5 the foot lies at -0.3.
    return {box.center.x, box.center.y - box.extents.y, box.center.z};
}

void MotorcycleScene::OnClickPlay() {
    // The use button shows for owned items only, so ownership is not checked here.
    if (const std::shared_ptr<ShopDataMotorcycle> item = ItemAt(mSelectIndex))
        ShopManager::Instance().setSelectedMotorcycle(item);
    LobbyShopTransition::RequestExitToLobby(true);
}

Transform* MotorcycleScene::UpgradeEffectParent() {
    return ccMotorRootTransform();
}

void MotorcycleScene::PlaceUpgradeEffect(Transform& effect) {
    effect.setPosition(UpgradeEffectPosition());
    effect.setRotation(Quat::Identity());
}

void MotorcycleScene::OnTouchScreenBegin(const PointerEventData& data) {
    if (TouchBlocked()) return;
    mLastTouchScreenPosX = data.position.x;
    UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents();
    if (!relay) return;
    // Removed before being added, because a release does not unhook the handlers; a second press
    // would otherwise register them twice.
    relay->onDrag.Remove(this, &MotorcycleScene::OnDragScreen);
    relay->onDrag.Add(this, &MotorcycleScene::OnDragScreen);
    relay->onPointerUp.Remove(this, &MotorcycleScene::OnTouchScreenEnd);
    relay->onPointerUp.Add(this, &MotorcycleScene::OnTouchScreenEnd);
}

float MotorcycleScene::GetOffset(const PointerEventData& data) {
    const RectTransform* canvas = ccCanvasTransform();
    const int screenWidth = world().Service<Screen>().width();
    // Turns pixels into canvas units, so a swipe feels alike on screens of different resolution. A
    // canvas 1080 wide on 2160 pixels gives 0.5, so 100 pixels become 50 units and 0.15 metres.
    // Without a canvas or a screen width, pixels count as units.
    const float unitsPerPixel = canvas && screenWidth > 0 ? canvas->rect().width / float(screenWidth) : 1.0f;
    const float d = (data.position.x - mLastTouchScreenPosX) * unitsPerPixel * sDragScale;
    float a = std::fabs(d);
    // Joins the straight part without a jump: at 0.15 the formula gives 0.3 - 0.15 / 1 = 0.15. A
    // raw 0.65 gives 0.3 - 0.15 / 1.5 = 0.2, which is the selection threshold, and the limit of
    // 0.3 is approached but not passed.
    if (a > sSoftLimitStart) a = sSoftLimit - sSoftLimitStart / (a + (1.0f - sSoftLimitStart));
    return std::copysign(a, d);
}

void MotorcycleScene::OnDragScreen(const PointerEventData& data) {
    if (TouchBlocked()) return;
    const float offset = GetOffset(data);
    if (Transform* root = ccMotorRootTransform()) {
        // A spring-back still running would overwrite the dragged position.
        Tweens::KillTarget(*root);
        root->setLocalPosition(Vec3(0.0f, 0.0f, offset));
    }
    if (std::fabs(offset) <= sSelectOffset) return;
    const bool previous = offset > 0.0f;
    // At either end of the list the handlers stay on, so the model keeps following the finger and
    // springs back on release.
    if (previous ? mSelectIndex <= 0 : mSelectIndex >= mCount - 1) return;
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents()) {
        // Unhooked so that one swipe steps one item only. The release then starts no spring-back;
        // ResetPreview centres the root instead.
        relay->onDrag.Remove(this, &MotorcycleScene::OnDragScreen);
        relay->onPointerUp.Remove(this, &MotorcycleScene::OnTouchScreenEnd);
    }
    if (QZApplication* app = QZApplication::Current())
        app->TapticImpact(QZApplication::TapticImpactType::Medium);
    RequestSelect(previous ? mSelectIndex - 1 : mSelectIndex + 1);
}

void MotorcycleScene::OnTouchScreenEnd(const PointerEventData&) {
    if (TouchBlocked()) return;
    if (Transform* root = ccMotorRootTransform()) {
        Tweens::KillTarget(*root);
        Tweens::LocalMove(*root, Vec3::Zero(), sSpringBackSeconds).SetEase(Ease::OutBounce);
    }
}

// Named nodes.
Transform* MotorcycleScene::ccMotorRootTransform() {
    return NodeTransform(mMotorRootTransform, mMotorRoot, "MotorRoot");
}
