#include "game/shop/WeaponScene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/lobby/GemGetPanel.h"
#include "game/riders/Player1WeaponPose.h"
#include "game/shop/EquipmentUpgradeResources.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/ShopWeaponItemAttributePanel.h"
#include "game/shop/ShowcaseModelPass.h"
#include "game/world/ThemePackCover.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"

namespace {
constexpr std::string_view sFittedFolder = "Entities/Dress/Weapon_1/";
constexpr float sNearZeroScale = 0.0001f;  // squared length
}  // namespace

const bool WeaponScene::sResetRegistered = HostStatics::Add([] { selected.reset(); });

int32_t WeaponScene::lastEnterDays() {
    return Prefs::GetInt(sLastEnterDaysKey, 0);
}

void WeaponScene::setLastEnterDays(int32_t day) {
    Prefs::SetInt(sLastEnterDaysKey, day);
    Prefs::Save();
}

void WeaponScene::OnEnable() {
    (void)sResetRegistered;
    // The boot belongs to the scene: it stops when the scene goes.
    if (mBooted) return;
    mBooted = true;
    StartRoutine(ShopBootRoutine());
}

bool WeaponScene::PreviewDeferred() const {
    return mPreviewRoutine && world().routines().IsRunning(mPreviewRoutine);
}

bool WeaponScene::Busy() const {
    return PreviewDeferred() || mEquipBusy;
}

void WeaponScene::Update(float dt) {
    SceneBase::Update(dt);
    if (LoadingScene::Loading || Busy() || !world().Service<Input>().backPressed()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

std::shared_ptr<ShopDataWeapon> WeaponScene::ItemAt(int32_t index) const {
    const auto& list = ShopManager::Instance().weapons();
    if (index < 0 || index >= int32_t(list.size())) return nullptr;
    return list[size_t(index)];
}

Routine WeaponScene::ShopBootRoutine() {
    HideArtSpotlights();
    co_await NextFrame();
    // Spread over frames: eight lookups a frame.
    std::vector<Ref<Text>> labels;
    for (Text* text : object().GetComponentsInChildren<Text>(true))
        if (!text->object().name().empty() && text->object().name().front() == '@') labels.emplace_back(text);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (Text* text = labels[i].Get()) text->setText(GameManager::GetText(text->object().name()));
        if (i % sTextsPerFrame == sTextsPerFrame - 1) co_await NextFrame();
    }
    SetupEquipmentView();
    if (SceneObject* canvas = ccCanvas())
        ShowcaseModelPass::Install(canvas->GetComponent<Canvas>(), ccMainCamera_Camera());
    if (CustomButton* left = ccleftArrow_CustomButton()) left->onClick.Add(this, &WeaponScene::OnClickLeft);
    if (CustomButton* right = ccrightArrow_CustomButton())
        right->onClick.Add(this, &WeaponScene::OnClickRight);
    if (RectTransform* back = equipmentView ? nullptr : ccgobackTransform()) {
        Ref<RectTransform> moving = back;
        Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                          [moving](float x) {
                              if (moving) moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                          },
                          0.0f, sBackButtonSlideSeconds)
            .SetEase(Ease::OutBounce)
            .SetTarget(back);
    }
    if (CustomButton* back = ccgoback_CustomButton()) back->onClick.Add(this, &WeaponScene::OnClickGoback);
    ShopWeaponItemAttributePanel* panel = ShopWeaponItemAttributePanel::Create(ccBottomPageTransform());
    mShopWeaponItemAttributePanel = panel;
    panel->onClickPlay.Add(this, &WeaponScene::OnClickPlay);
    panel->onGemBuyFailed.Add(this, &WeaponScene::OnGemBuyFailed);
    panel->onUpgraded.Add(this, &WeaponScene::OnUpgraded);

    ShopManager& shop = ShopManager::Instance();
    mCount = int32_t(shop.weapons().size());
    const std::shared_ptr<ShopDataWeapon> start = selected ? selected : shop.selectedWeapon();
    const int32_t startIndex = start ? start->index() : -1;
    selected.reset();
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
    while (!mWeaponReady)
        co_await NextFrame();
}

void WeaponScene::SetupEquipmentView() {
    const std::shared_ptr<ObjectTemplate> layout =
        equipmentUpgradeTemplate ? equipmentUpgradeTemplate : EquipmentUpgradeResources::Resolve();
    // The scene's own controls, cached before the view's take their places.
    SceneObject* own[] = {ccBottomPage(), ccleftArrow(), ccrightArrow(), ccgoback(), ccname()};
    SceneObject* canvas = ccCanvas();
    SceneObject* instance = Templates::Instantiate(*layout, canvas ? &canvas->transform() : &transform());
    instance->setName(sEquipmentViewName);
    EquipmentUpgradeView* view = instance->GetComponent<EquipmentUpgradeView>();
    if (!view) view = instance->AddComponent<EquipmentUpgradeView>();
    equipmentView = view;
    view->Initialize();
    for (SceneObject* node : own)
        if (node) node->SetActive(false);
    if (SceneObject* tags = cctagBox()) tags->SetActive(false);
    // From here on the arrows, the back button and the bottom page are the view's.
    SceneObject& details = view->detailsGroup->object();
    mBottomPage = &details;
    mBottomPageTransform = &details.transform();
    mBottomPage_CanvasGroup = view->detailsGroup;
    mleftArrow = &view->previous->object();
    mleftArrow_CustomButton = view->previous;
    mrightArrow = &view->next->object();
    mrightArrow_CustomButton = view->next;
    mgoback = &view->back->object();
    mgoback_CustomButton = view->back;
    if (SceneObject* popups = ccPopupLayer()) popups->transform().SetAsLastSibling();
}

void WeaponScene::RequestSelect(int32_t index) {
    if (index < 0 || index >= mCount || mEquipBusy || PreviewDeferred()) return;
    mSelectIndex = index;
    mWeaponReady = false;
    StartPreview(index);
}

void WeaponScene::StartPreview(int32_t index) {
    if constexpr (!ThemePacks::RemoteEnabled) {
        (void)index;
        ResetPreview();
        mWeaponReady = true;
    } else {
        mPreviewRoutine = StartRoutine(PreviewWhenReady(index));
    }
}

Routine WeaponScene::PreviewWhenReady(int32_t index) {
    co_await NextFrame();
    if (const std::shared_ptr<ShopDataWeapon> item = ItemAt(index)) {
        std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
        co_await ThemePackCover::EnsureWeapons(std::move(weapons), true, true);
    }
    if (mSelectIndex == index) {
        ResetPreview();
        mWeaponReady = true;
    }
    mPreviewRoutine = {};
}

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
        Vec3 target = t.localScale();
        if (target.SqrMagnitude() < sNearZeroScale) target = Vec3::One();
        t.setLocalScale(Vec3::Zero());
        Tweens::Scale(t, target, sScaleInSeconds).SetEase(Ease::OutBack).SetTarget(&t);
        if (!Player1WeaponPose::ShopPreviewBobOnly(path)) {
            // A full turn about the model's own z axis, again and again.
            Ref<Transform> spun = &t;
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
    if (SceneObject* left = ccleftArrow()) left->SetActive(mSelectIndex > 0);
    if (SceneObject* right = ccrightArrow()) right->SetActive(mSelectIndex < mCount - 1);
    if (!equipmentView)
        if (Text* label = ccname_Text()) label->setText(GameManager::GetText(row->name));
    SampleSound2D::PlayEffect(sSelectSound);
    if (SceneObject* room = ccNormalRoom()) room->SetActive(true);
}

void WeaponScene::OnClickLeft() {
    if (mSelectIndex - 1 >= 0) RequestSelect(mSelectIndex - 1);
}

void WeaponScene::OnClickRight() {
    if (mSelectIndex + 1 < mCount) RequestSelect(mSelectIndex + 1);
}

void WeaponScene::OnClickPlay() {
    if (!mWeaponReady || PreviewDeferred() || mEquipBusy) return;
    StartRoutine(EquipAndPlay());
}

Routine WeaponScene::EquipAndPlay() {
    mEquipBusy = true;
    const std::shared_ptr<ShopDataWeapon> item = ItemAt(mSelectIndex);
    if (!item) co_return;
    // Waits behind the retry cover until every resource of the weapon loads.
    std::vector<std::shared_ptr<WeaponTemplate>> weapons{item->shopDataTemplate()};
    co_await ThemePackCover::EnsureWeapons(std::move(weapons), false, true);
    ShopManager::Instance().setSelectedWeapon(item);
    LobbyShopTransition::RequestExitToLobby(true);
}

void WeaponScene::OnClickGoback() {
    if (Busy()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

void WeaponScene::OnUpgraded(std::shared_ptr<ShopData> item) {
    if (Text* label = ccname_Text(); label && item) label->setText(GameManager::GetText(item->name()));
    if (Transform* effect =
            GameManager::PlayITOEffect(sUpgradeEffect, ccupgradeEffectRootTransform(), sUpgradeEffectSeconds))
        ShowcaseModelPass::ClaimEffect(ccMainCamera_Camera(), &effect->object());
    SampleSound2D::PlayEffect(sUpgradeSound);
}

bool WeaponScene::TouchBlocked() {
    const EquipmentUpgradeView* view = equipmentView.Get();
    const CanvasGroup* details = view ? view->detailsGroup.Get() : nullptr;
    return details && !details->blocksRaycasts();
}

void WeaponScene::OnGemBuyFailed() {
    if (CanvasGroup* details = ccBottomPage_CanvasGroup()) {
        details->setAlpha(0.0f);
        details->setBlocksRaycasts(false);
    }
    if (EquipmentUpgradeView* view = equipmentView.Get()) view->SetNavigationEnabled(false);
    Ref<WeaponScene> self = this;
    GemGetPanel::Create(
        ccPopupLayerTransform(),
        [self] {
            WeaponScene* scene = self.Get();
            if (!scene) return;
            if (CanvasGroup* details = scene->ccBottomPage_CanvasGroup()) {
                details->setAlpha(1.0f);
                details->setBlocksRaycasts(true);
            }
            if (EquipmentUpgradeView* view = scene->equipmentView.Get()) view->SetNavigationEnabled(true);
        },
        sGemShortageTitle, eAdsTag::reward_gem_getfree);
}

void WeaponScene::OnTouchScreenBegin(const PointerEventData& data) {
    if (TouchBlocked()) return;
    mLastTouchScreenPosX = data.position.x;
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents()) {
        relay->onDrag.Remove(this, &WeaponScene::OnDragScreen);
        relay->onDrag.Add(this, &WeaponScene::OnDragScreen);
    }
}

void WeaponScene::OnDragScreen(const PointerEventData& data) {
    if (TouchBlocked()) return;
    const RectTransform* canvas = ccCanvasTransform();
    const int screenWidth = world().Service<Screen>().width();
    const float unitsPerPixel = canvas && screenWidth > 0 ? canvas->rect().width / float(screenWidth) : 1.0f;
    const float d = (data.position.x - mLastTouchScreenPosX) * unitsPerPixel;
    if (std::fabs(d) <= sSwipeUnits) return;
    const int32_t target = d > 0.0f ? mSelectIndex - 1 : mSelectIndex + 1;
    if (target >= 0 && target < mCount) RequestSelect(target);
    // One step per press, even past an end of the list.
    if (UiPointerEvents* relay = ccFullScreenEvent_UiPointerEvents())
        relay->onDrag.Remove(this, &WeaponScene::OnDragScreen);
    if (QZApplication* app = QZApplication::Current())
        app->TapticImpact(QZApplication::TapticImpactType::Medium);
}

// Named nodes.
SceneObject* WeaponScene::Node(Ref<SceneObject>& cache, const char* name) {
    if (!cache) cache = QZUtils::FindObjectByNameInAllChildren(&object(), name);
    return cache.Get();
}

template <class T> T* WeaponScene::NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name) {
    if (!cache)
        if (SceneObject* found = Node(node, name)) cache = found->GetComponent<T>();
    return cache.Get();
}

Transform* WeaponScene::NodeTransform(Ref<Transform>& cache, Ref<SceneObject>& node, const char* name) {
    if (!cache)
        if (SceneObject* found = Node(node, name)) cache = &found->transform();
    return cache.Get();
}

SceneObject* WeaponScene::ccCanvas() {
    return Node(mCanvas, "Canvas");
}
RectTransform* WeaponScene::ccCanvasTransform() {
    if (!mCanvasTransform)
        if (SceneObject* canvas = ccCanvas())
            mCanvasTransform = dynamic_cast<RectTransform*>(&canvas->transform());
    return mCanvasTransform.Get();
}
UiPointerEvents* WeaponScene::ccFullScreenEvent_UiPointerEvents() {
    return NodeComponent(mFullScreenEvent_UiPointerEvents, mFullScreenEvent, "FullScreenEvent");
}
SceneObject* WeaponScene::ccBottomPage() {
    return Node(mBottomPage, "BottomPage");
}
Transform* WeaponScene::ccBottomPageTransform() {
    return NodeTransform(mBottomPageTransform, mBottomPage, "BottomPage");
}
CanvasGroup* WeaponScene::ccBottomPage_CanvasGroup() {
    return NodeComponent(mBottomPage_CanvasGroup, mBottomPage, "BottomPage");
}
SceneObject* WeaponScene::ccleftArrow() {
    return Node(mleftArrow, "leftArrow");
}
CustomButton* WeaponScene::ccleftArrow_CustomButton() {
    return NodeComponent(mleftArrow_CustomButton, mleftArrow, "leftArrow");
}
SceneObject* WeaponScene::ccrightArrow() {
    return Node(mrightArrow, "rightArrow");
}
CustomButton* WeaponScene::ccrightArrow_CustomButton() {
    return NodeComponent(mrightArrow_CustomButton, mrightArrow, "rightArrow");
}
SceneObject* WeaponScene::ccgoback() {
    return Node(mgoback, "goback");
}
RectTransform* WeaponScene::ccgobackTransform() {
    if (!mgobackTransform)
        if (SceneObject* back = ccgoback())
            mgobackTransform = dynamic_cast<RectTransform*>(&back->transform());
    return mgobackTransform.Get();
}
CustomButton* WeaponScene::ccgoback_CustomButton() {
    return NodeComponent(mgoback_CustomButton, mgoback, "goback");
}
SceneObject* WeaponScene::ccname() {
    return Node(mname, "name");
}
Text* WeaponScene::ccname_Text() {
    return NodeComponent(mname_Text, mname, "name");
}
SceneObject* WeaponScene::cctagBox() {
    return Node(mtagBox, "tagBox");
}
SceneObject* WeaponScene::ccPopupLayer() {
    return Node(mPopupLayer, "PopupLayer");
}
Transform* WeaponScene::ccPopupLayerTransform() {
    return NodeTransform(mPopupLayerTransform, mPopupLayer, "PopupLayer");
}
Camera* WeaponScene::ccMainCamera_Camera() {
    return NodeComponent(mMainCamera_Camera, mMainCamera, "MainCamera");
}
Transform* WeaponScene::ccWeaponRootTransform() {
    return NodeTransform(mWeaponRootTransform, mWeaponRoot, "WeaponRoot");
}
Transform* WeaponScene::ccGunRootTransform() {
    return NodeTransform(mGunRootTransform, mGunRoot, "GunRoot");
}
Transform* WeaponScene::ccupgradeEffectRootTransform() {
    return NodeTransform(mupgradeEffectRootTransform, mupgradeEffectRoot, "upgradeEffectRoot");
}
SceneObject* WeaponScene::ccNormalRoom() {
    return Node(mNormalRoom, "NormalRoom");
}
