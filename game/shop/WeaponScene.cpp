/*
 * Runs the weapon shop: the boot routine fills the labels, starts the mounts bobbing and requests
 * the first weapon, and swipes request its neighbours. An accepted request stores mSelectIndex,
 * clears mWeaponReady and rebuilds the preview, at once or, with remote theme packs enabled, in a
 * routine that first waits for the weapon's resources. Play equips the item at mSelectIndex and
 * leaves for the lobby. mPreviewRoutine, mEquipBusy and mWeaponReady are the gates that keep
 * selecting, previewing and equipping from overlapping.
 */
#include "game/shop/WeaponScene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/ShopWeaponItemAttributePanel.h"
#include "game/shop/ShowcaseModelPass.h"
#include "game/world/ThemePackCover.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {
// Stick models whose path starts here are also placed against the main camera, before the offset
// that every preview gets.
constexpr std::string_view sFittedFolder = "Entities/Dress/Weapon_1/";
// Compared with SqrMagnitude, so the limit is a scale vector 0.01 long.
constexpr float sNearZeroScale = 0.0001f;  // squared length
}  // namespace

const bool WeaponScene::sResetRegistered = HostStatics::Add([] { selected.reset(); });

// Asks the runner as well, since a routine stopped midway never reaches the line that clears the
// handle.
bool WeaponScene::PreviewDeferred() const {
    return mPreviewRoutine && world().routines().IsRunning(mPreviewRoutine);
}

bool WeaponScene::Busy() const {
    return PreviewDeferred() || mEquipBusy;
}

std::shared_ptr<ShopDataWeapon> WeaponScene::ItemAt(int32_t index) const {
    const auto& list = ShopManager::Instance().weapons();
    if (index < 0 || index >= int32_t(list.size())) return nullptr;
    return list[size_t(index)];
}

Routine WeaponScene::ShopBootRoutine() {
    (void)sResetRegistered;
    HideArtSpotlights();
    co_await NextFrame();
    // Spread over frames: eight lookups a frame.
    std::vector<Ref<Text>> labels;
    // A text object named with a leading '@' carries its text key as its name. Refs are kept
    // because a label may be destroyed during the waits below.
    for (Text* text : object().GetComponentsInChildren<Text>(true))
        if (!text->object().name().empty() && text->object().name().front() == '@') labels.emplace_back(text);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (Text* text = labels[i].Get()) text->setText(GameManager::GetText(text->object().name()));
        // With 20 labels this waits after indices 7 and 15, and the last four are set without
        // another wait.
        if (i % sTextsPerFrame == sTextsPerFrame - 1) co_await NextFrame();
    }
    mShopWeaponItemAttributePanel = SetupControls<ShopWeaponItemAttributePanel>();

    ShopManager& shop = ShopManager::Instance();
    mCount = int32_t(shop.weapons().size());
    // An item handed over in selected wins over the shop's current one. The local copy keeps it
    // alive when selected is cleared, and with neither the index becomes -1.
    const std::shared_ptr<ShopDataWeapon> start = selected ? selected : shop.selectedWeapon();
    const int32_t startIndex = start ? start->index() : -1;
    selected.reset();
    // The mounts bob rather than the models, so changing the weapon does not interrupt the motion.
    // Each rises 0.15 in 3 seconds and sinks back in the next 3.
    for (Transform* mount : {ccWeaponRootTransform(), ccGunRootTransform()})
        if (mount)
            Tweens::LocalMoveY(*mount, sBobHeight, sBobSeconds)
                .SetRelative()
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(mount);
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents())
        relay->onPointerDown.Add(this, &WeaponScene::OnTouchScreenBegin);
    setLastEnterDays(GameManager::nowDay());
    co_await NextFrame();
    // A start outside the list shows nothing until an arrow or swipe picks an item.
    if (startIndex >= 0 && startIndex < mCount) RequestSelect(startIndex);
    while (PreviewDeferred())
        co_await NextFrame();
    // Only a finished preview sets the flag, so without a valid start the boot waits here until
    // the player has picked a weapon.
    while (!mWeaponReady)
        co_await NextFrame();
}

// Boot, swipes and setSelectIndex all come through here. A request made during a deferred preview
// or while equipping is dropped, not queued. mWeaponReady falls before the preview starts, so play
// is refused until the new model stands.
void WeaponScene::RequestSelect(int32_t index) {
    if (index < 0 || index >= mCount || mEquipBusy || PreviewDeferred()) return;
    mSelectIndex = index;
    mWeaponReady = false;
    StartPreview(index);
}

void WeaponScene::StartPreview(int32_t index) {
    // Without remote packs the preview is complete when this returns, and mPreviewRoutine stays
    // empty, so PreviewDeferred() is false.
    if constexpr (!ThemePacks::RemoteEnabled) {
        (void)index;
        ResetPreview();
        mWeaponReady = true;
    } else {
        mPreviewRoutine = StartRoutine(PreviewWhenReady(index));
    }
}

Routine WeaponScene::PreviewWhenReady(int32_t index) {
    // The wait lets StartPreview store the handle before the end of this routine clears it.
    co_await NextFrame();
    if (const std::shared_ptr<ShopDataWeapon> item = ItemAt(index)) {
        std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
        co_await ThemePackCover::EnsureWeapons(std::move(weapons), true, true);
    }
    // RequestSelect refuses changes during the wait, so the two normally match; a preview for
    // another index must not be marked ready.
    if (mSelectIndex == index) {
        ResetPreview();
        mWeaponReady = true;
    }
    mPreviewRoutine = {};
}

// Builds the model for mSelectIndex. The old one goes first, so an index without an item leaves
// the mounts empty.
void WeaponScene::ResetPreview() {
    if (SceneObject* last = mLastWeaponObject.Get()) world().Destroy(last);
    mLastWeaponObject.Reset();
    const std::shared_ptr<ShopDataWeapon> item = ItemAt(mSelectIndex);
    if (!item) return;
    const std::shared_ptr<WeaponTemplate>& row = item->shopDataTemplate();
    const bool stick = row->type == WeaponType::stick;
    Transform* mount = stick ? ccWeaponRootTransform() : ccGunRootTransform();
    if (row->sound) SampleSound2D::PlayEffect(row->sound->key);
    const std::string path = WeaponResources::PreviewPath(row);
    SceneObject* model = QZUtils::Instantiate(path, mount);
    mLastWeaponObject = model;
    Transform& t = model->transform();
    if (stick) {
        if (!path.empty() && std::string_view(path).starts_with(sFittedFolder))
            Player1WeaponPose::PlaceShopPreview(&t, mount, path, ccMainCamera_Camera());
        Player1WeaponPose::ApplyShopPreviewOffset(&t, path);
        // Read after placing and offsetting, which may set the scale, and before it is zeroed for
        // the entrance. A scale near zero would leave the model invisible, so 1 replaces it.
        Vec3 target = t.localScale();
        if (target.SqrMagnitude() < sNearZeroScale) target = Vec3::One();
        t.setLocalScale(Vec3::Zero());
        Tweens::Scale(t, target, sScaleInSeconds).SetEase(Ease::OutBack).SetTarget(&t);
        if (!Player1WeaponPose::ShopPreviewBobOnly(path)) {
            // A full turn about the model's own z axis, again and again.
            Ref<Transform> spun = &t;
            // The turn is added to the pose set above, which keeps any tilt. After one second of
            // the three the angle is 120 degrees, and 360 looks like 0, so the restart shows no
            // jump.
            const Quat rest = t.localRotation();
            Tweens::To<float>([] { return 0.0f; },
                              [spun, rest](float degrees) {
                                  if (spun)
                                      spun->setLocalRotation(rest *
                                                             Quat::AngleAxis(degrees, Vec3::Forward()));
                              },
                              360.0f, sSpinSeconds)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetTarget(&t);
        }
    } else {
        GameManager::PlayFlash(&t);
        Player1WeaponPose::ApplyShopPreviewOffset(&t, path);
    }
    ShowcaseModelPass::Claim(ccMainCamera_Camera(), model);
    if (ShopWeaponItemAttributePanel* panel = mShopWeaponItemAttributePanel.Get()) panel->setShopData(item);
    ShowSelected(mSelectIndex, mCount, row->name);
}

void WeaponScene::OnClickPlay() {
    if (!mWeaponReady || PreviewDeferred() || mEquipBusy) return;
    StartRoutine(EquipAndPlay());
}

Routine WeaponScene::EquipAndPlay() {
    // Set before the first wait, so a second tap or a swipe cannot change the selection while the
    // weapon loads.
    mEquipBusy = true;
    const std::shared_ptr<ShopDataWeapon> item = ItemAt(mSelectIndex);
    if (!item) co_return;
    // Waits behind the retry cover until every resource of the weapon loads.
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
    co_await ThemePackCover::EnsureWeapons(std::move(weapons), false, true);
    // Stored only after the wait, so the selection does not change before the weapon's resources
    // are there.
    ShopManager::Instance().setSelectedWeapon(item);
    LobbyShopTransition::RequestExitToLobby(true);
}

Transform* WeaponScene::UpgradeEffectParent() {
    return ccupgradeEffectRootTransform();
}

void WeaponScene::OnTouchScreenBegin(const PointerEventData& data) {
    if (TouchBlocked()) return;
    mLastTouchScreenPosX = data.position.x;
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents()) {
        // A press whose drag stayed below the threshold leaves its handler behind; removing it
        // first keeps one drag from being handled twice.
        relay->onDrag.Remove(this, &WeaponScene::OnDragScreen);
        relay->onDrag.Add(this, &WeaponScene::OnDragScreen);
    }
}

void WeaponScene::OnDragScreen(const PointerEventData& data) {
    if (TouchBlocked()) return;
    const RectTransform* canvas = ccCanvasTransform();
    const int screenWidth = world().Service<Screen>().width();
    // Turns screen pixels into canvas units, so a swipe covers the same share of the canvas at any
    // resolution. A canvas 1090 wide on a 2180 pixel screen gives 0.5, and the finger must travel
    // more than 256 pixels.
    const float unitsPerPixel = canvas && screenWidth > 0 ? canvas->rect().width / float(screenWidth) : 1.0f;
    const float d = (data.position.x - mLastTouchScreenPosX) * unitsPerPixel;
    if (std::fabs(d) <= sSwipeUnits) return;
    // Dragging right shows the previous weapon, dragging left the next.
    const int32_t target = d > 0.0f ? mSelectIndex - 1 : mSelectIndex + 1;
    if (target >= 0 && target < mCount) RequestSelect(target);
    // One step per press, even past an end of the list.
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents())
        relay->onDrag.Remove(this, &WeaponScene::OnDragScreen);
    if (QZApplication* app = QZApplication::Current())
        app->TapticImpact(QZApplication::TapticImpactType::Medium);
}

// Named nodes.
Transform* WeaponScene::ccWeaponRootTransform() {
    return NodeTransform(mWeaponRootTransform, mWeaponRoot, "WeaponRoot");
}
Transform* WeaponScene::ccGunRootTransform() {
    return NodeTransform(mGunRootTransform, mGunRoot, "GunRoot");
}
Transform* WeaponScene::ccupgradeEffectRootTransform() {
    return NodeTransform(mupgradeEffectRootTransform, mupgradeEffectRoot, "upgradeEffectRoot");
}
