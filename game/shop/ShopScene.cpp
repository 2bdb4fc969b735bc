/*
 * Runs the parts shared by the shop scenes: boot, navigation, item panel events, upgrade feedback
 * and the gem shortage popup. Scene nodes are reached through cached accessors, and
 * SetupEquipmentView overwrites several of those caches with the detail view's controls. From then
 * on the same accessors lead to the view, so the rest of the code need not know which controls are
 * in use. For this reason the view has to be made before any button handler is added or the item
 * panel is created.
 */
#include "game/shop/ShopScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/GameManager.h"
#include "game/data/ShopData.h"
#include "game/data/eAdsTag.h"
#include "game/lobby/GemGetPanel.h"
#include "game/shop/EquipmentUpgradeResources.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/ShopItemAttributePanel.h"
#include "game/shop/ShowcaseModelPass.h"

void ShopScene::OnEnable() {
    // Enabling can happen more than once in an object's life; the flag keeps a second enable from
    // starting another boot.
    if (mBooted) return;
    mBooted = true;
    StartRoutine(ShopBootRoutine());
}

void ShopScene::Update(float dt) {
    SceneBase::Update(dt);
    // The lobby below leaves the back key to the shop: here it only goes back.
    if (LoadingScene::Loading || LeaveRefused() || !world().Service<Input>().backPressed()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

void ShopScene::ShowSelected(int32_t index, int32_t count, const std::string& nameKey) {
    // With three items, index 0 hides the left arrow and index 2 the right one. A list of one, or
    // an empty list at index 0, hides both.
    if (SceneObject* left = ccleftArrow()) left->SetActive(index > 0);
    if (SceneObject* right = ccrightArrow()) right->SetActive(index < count - 1);
    if (!equipmentView)
        if (Text* label = ccname_Text()) label->setText(GameManager::GetText(nameKey));
    SampleSound2D::PlayEffect(sSelectSound);
    if (SceneObject* room = ccNormalRoom()) room->SetActive(true);
}

int32_t ShopScene::LastEnterDays(const char* key) {
    return Prefs::GetInt(key, 0);
}

void ShopScene::SaveLastEnterDays(const char* key, int32_t day) {
    Prefs::SetInt(key, day);
    Prefs::Save();
}

void ShopScene::SetupEquipmentView() {
    const std::shared_ptr<ObjectTemplate> layout =
        equipmentUpgradeTemplate ? equipmentUpgradeTemplate : EquipmentUpgradeResources::Resolve();
    // The scene's own controls, cached before the view's take their places.
    SceneObject* own[] = {ccBottomPage(), ccleftArrow(), ccrightArrow(), ccgoback(), ccname()};
    SceneObject* canvas = ccCanvas();
    SceneObject* instance = Templates::Instantiate(*layout, canvas ? &canvas->transform() : &transform());
    instance->setName(sEquipmentViewName);
    EquipmentUpgradeView* view = instance->GetComponent<EquipmentUpgradeView>();
    // A layout whose root lacks the component still works up to here, because one is added before
    // Initialize runs.
    if (!view) view = instance->AddComponent<EquipmentUpgradeView>();
    equipmentView = view;
    view->Initialize();
    for (SceneObject* node : own)
        if (node) node->SetActive(false);
    if (SceneObject* tags = cctagBox()) tags->SetActive(false);
    // From here on the arrows, the back button and the bottom page are the view's.
    SceneObject& details = view->detailsGroup->object();
    // Filling the caches by hand redirects the accessors, since a live cached reference is used
    // before any lookup by name. An object and its component must be replaced together, or the two
    // accessors would answer for different nodes.
    mBottomPage = &details;
    mBottomPageTransform = &details.transform();
    mBottomPage_CanvasGroup = view->detailsGroup;
    mleftArrow = &view->previous->object();
    mleftArrow_CustomButton = view->previous;
    mrightArrow = &view->next->object();
    mrightArrow_CustomButton = view->next;
    mgoback = &view->back->object();
    mgoback_CustomButton = view->back;
    // The view was just added to the canvas, so the popup layer moves to the end of its siblings
    // again to stay in front.
    if (SceneObject* popups = ccPopupLayer()) popups->transform().SetAsLastSibling();
}

void ShopScene::SetupNavigation() {
    // Comes first so that the accessors below return the view's buttons and the handlers land on
    // those, not on the hidden ones.
    SetupEquipmentView();
    if (SceneObject* canvas = ccCanvas())
        ShowcaseModelPass::Install(canvas->GetComponent<Canvas>(), ccMainCamera_Camera());
    if (CustomButton* left = ccleftArrow_CustomButton()) left->onClick.Add(this, &ShopScene::OnClickLeft);
    if (CustomButton* right = ccrightArrow_CustomButton()) right->onClick.Add(this, &ShopScene::OnClickRight);
    SlideInBackButton();
    if (CustomButton* back = ccgoback_CustomButton()) back->onClick.Add(this, &ShopScene::OnClickGoback);
}

void ShopScene::BindItemPanel(ShopItemAttributePanel& panel) {
    panel.onClickPlay.Add(this, &ShopScene::OnClickPlay);
    panel.onGemBuyFailed.Add(this, &ShopScene::OnGemBuyFailed);
    panel.onUpgraded.Add(this, &ShopScene::OnUpgraded);
}

void ShopScene::OnClickGoback() {
    // The same refusal that Update applies to the back key, here for the button on screen.
    if (LeaveRefused()) return;
    LobbyShopTransition::RequestExitToLobby(false);
}

void ShopScene::OnUpgraded(std::shared_ptr<ShopData> item) {
    if (Text* label = ccname_Text(); label && item) label->setText(GameManager::GetText(item->name()));
    // The label and the sound do not depend on the effect: when no effect comes back, only its
    // placing and claiming are skipped.
    if (Transform* effect =
            GameManager::PlayITOEffect(sUpgradeEffect, UpgradeEffectParent(), sUpgradeEffectSeconds)) {
        PlaceUpgradeEffect(*effect);
        ShowcaseModelPass::ClaimEffect(ccMainCamera_Camera(), &effect->object());
    }
    SampleSound2D::PlayEffect(sUpgradeSound);
}

void ShopScene::SlideInBackButton() {
    RectTransform* back = equipmentView ? nullptr : ccgobackTransform();
    if (!back) return;
    // The button can be destroyed before the tween ends, so both callbacks test a weak reference.
    // Only x moves, from its current value to 0; y is read afresh at each step.
    Ref<RectTransform> moving = back;
    Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                      [moving](float x) {
                          if (moving) moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                      },
                      0.0f, sBackButtonSlideSeconds)
        .SetEase(Ease::OutBounce)
        .SetTarget(back);
}

bool ShopScene::TouchBlocked() {
    const EquipmentUpgradeView* view = equipmentView.Get();
    // Without a view or a details group nothing counts as blocked, so touches pass.
    const CanvasGroup* details = view ? view->detailsGroup.Get() : nullptr;
    return details && !details->blocksRaycasts();
}

void ShopScene::OnGemBuyFailed() {
    // Zero alpha only hides the group; turning raycasts off is what stops its touches, and it is
    // also the state TouchBlocked reads.
    if (CanvasGroup* details = ccBottomPage_CanvasGroup()) {
        details->setAlpha(0.0f);
        details->setBlocksRaycasts(false);
    }
    if (EquipmentUpgradeView* view = equipmentView.Get()) view->SetNavigationEnabled(false);
    // The popup's callback may run after the scene is gone, hence the weak reference. The details
    // and the view are fetched again then instead of being captured.
    Ref<ShopScene> self = this;
    GemGetPanel::Create(
        ccPopupLayerTransform(),
        [self] {
            ShopScene* scene = self.Get();
            if (!scene) return;
            if (CanvasGroup* details = scene->ccBottomPage_CanvasGroup()) {
                details->setAlpha(1.0f);
                details->setBlocksRaycasts(true);
            }
            if (EquipmentUpgradeView* view = scene->equipmentView.Get()) view->SetNavigationEnabled(true);
        },
        sGemShortageTitle, eAdsTag::reward_gem_getfree);
}

// Named nodes.
SceneObject* ShopScene::Node(Ref<SceneObject>& cache, const char* name) {
    return NodeCache::Resolve(cache, object(), name);
}

Transform* ShopScene::NodeTransform(Ref<Transform>& cache, Ref<SceneObject>& node, const char* name) {
    // The transform is taken from the node's own cache, so after a replacement both must be set,
    // as SetupEquipmentView does for the bottom page.
    if (!cache)
        if (SceneObject* found = Node(node, name)) cache = &found->transform();
    return cache.Get();
}

// The definition can stay in this source file because the template is private and used only by the
// accessors below.
template <class T> T* ShopScene::NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name) {
    return NodeCache::ResolveComponent(cache, node, object(), name);
}

SceneObject* ShopScene::ccCanvas() {
    return Node(mCanvas, "Canvas");
}
RectTransform* ShopScene::ccCanvasTransform() {
    // A node with a plain Transform makes the cast give null; the cache then stays empty and the
    // next call tries again.
    if (!mCanvasTransform)
        if (SceneObject* canvas = ccCanvas())
            mCanvasTransform = dynamic_cast<RectTransform*>(&canvas->transform());
    return mCanvasTransform.Get();
}
UiPointerEvents* ShopScene::ccFullScreenEvent_UiPointerEvents() {
    return NodeComponent(mFullScreenEvent_UiPointerEvents, mFullScreenEvent, "FullScreenEvent");
}
SceneObject* ShopScene::ccBottomPage() {
    return Node(mBottomPage, "BottomPage");
}
Transform* ShopScene::ccBottomPageTransform() {
    // Once the detail view is in, this is the transform of its details group. SetupControls passes
    // it to Panel::Create, which searches upward from there for the EquipmentUpgradeView.
    return NodeTransform(mBottomPageTransform, mBottomPage, "BottomPage");
}
CanvasGroup* ShopScene::ccBottomPage_CanvasGroup() {
    return NodeComponent(mBottomPage_CanvasGroup, mBottomPage, "BottomPage");
}
SceneObject* ShopScene::ccleftArrow() {
    return Node(mleftArrow, "leftArrow");
}
CustomButton* ShopScene::ccleftArrow_CustomButton() {
    return NodeComponent(mleftArrow_CustomButton, mleftArrow, "leftArrow");
}
SceneObject* ShopScene::ccrightArrow() {
    return Node(mrightArrow, "rightArrow");
}
CustomButton* ShopScene::ccrightArrow_CustomButton() {
    return NodeComponent(mrightArrow_CustomButton, mrightArrow, "rightArrow");
}
SceneObject* ShopScene::ccgoback() {
    return Node(mgoback, "goback");
}
RectTransform* ShopScene::ccgobackTransform() {
    if (!mgobackTransform)
        if (SceneObject* back = ccgoback())
            mgobackTransform = dynamic_cast<RectTransform*>(&back->transform());
    // Null when the node is absent or has no RectTransform; SlideInBackButton then does nothing.
    return mgobackTransform.Get();
}
CustomButton* ShopScene::ccgoback_CustomButton() {
    return NodeComponent(mgoback_CustomButton, mgoback, "goback");
}
SceneObject* ShopScene::ccname() {
    return Node(mname, "name");
}
Text* ShopScene::ccname_Text() {
    // This cache is not redirected to the view: it still leads to the scene's own label, whose
    // object SetupEquipmentView hides.
    return NodeComponent(mname_Text, mname, "name");
}
SceneObject* ShopScene::cctagBox() {
    return Node(mtagBox, "tagBox");
}
SceneObject* ShopScene::ccPopupLayer() {
    return Node(mPopupLayer, "PopupLayer");
}
Transform* ShopScene::ccPopupLayerTransform() {
    return NodeTransform(mPopupLayerTransform, mPopupLayer, "PopupLayer");
}
Camera* ShopScene::ccMainCamera_Camera() {
    // Both the showcase pass and the level-up effect's claim use this camera, so the two calls
    // have to agree on it.
    return NodeComponent(mMainCamera_Camera, mMainCamera, "MainCamera");
}
SceneObject* ShopScene::ccNormalRoom() {
    return Node(mNormalRoom, "NormalRoom");
}
