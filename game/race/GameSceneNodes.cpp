// The scene's named nodes, each found once by name below the controller and found again
// when its object has gone.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Vignette.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/CustomButton.h"
#include "game/race/GameScene.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"

// Gives the scene controller access by name to the objects below it and to their components,
// looked up when first asked for. The accessors pass their own cache members to one of three
// helpers: FindNode for the object, NodeComponent for a component on it, NodeTransform for its
// transform as a given type. Accessors of the same node share that node's cached reference, so
// finding it for one serves the others. No set-up call is needed, but a result can be null and has
// to be tested.
SceneObject* GameScene::FindNode(Ref<SceneObject>& cache, const char* name) {
    return NodeCache::Resolve(cache, object(), name);
}

// T is deduced from the cache member, so the type declared there decides which component is
// searched for. The template is defined in this source file, so use with a new type elsewhere
// would not link; add an accessor here instead.
template <class T> T* GameScene::NodeComponent(Ref<T>& cache, Ref<SceneObject>& node, const char* name) {
    return NodeCache::ResolveComponent(cache, node, object(), name);
}

// Like NodeComponent, but casts the object's transform instead of searching for a component. If
// the node is missing or its transform is of another type, the cache stays empty, null is returned
// and the next call tries again.
template <class T> T* GameScene::NodeTransform(Ref<T>& cache, Ref<SceneObject>& node, const char* name) {
    // The name search is skipped while the cached transform exists, and runs again once the
    // reference has become empty.
    if (!cache)
        if (SceneObject* found = FindNode(node, name)) cache = dynamic_cast<T*>(&found->transform());
    return cache.Get();
}

SceneObject* GameScene::ccCanvas() {
    return FindNode(mCanvas, "Canvas");
}

SceneObject* GameScene::ccFullScreenEvent() {
    return FindNode(mFullScreenEvent, "FullScreenEvent");
}
// Uses the same cache member and the same name as the accessor above. The two must stay in step:
// with a different name, whichever ran first would decide which object both refer to.
UiPointerEvents* GameScene::ccFullScreenEvent_UiPointerEvents() {
    return NodeComponent(mFullScreenEvent_UiPointerEvents, mFullScreenEvent, "FullScreenEvent");
}

// Null has a meaning for SyncInGameDecor: no home page is treated like a hidden one, and the
// in-game decor is switched on.
SceneObject* GameScene::ccHomePage() {
    return FindNode(mHomePage, "HomePage");
}
Transform* GameScene::ccHomePageTransform() {
    return NodeTransform(mHomePageTransform, mHomePage, "HomePage");
}

SceneObject* GameScene::ccPopupLayer() {
    return FindNode(mPopupLayer, "PopupLayer");
}
// The parent for the lobby's popups, among them the gift packs, trial offers, settings and tasks.
Transform* GameScene::ccPopupLayerTransform() {
    return NodeTransform(mPopupLayerTransform, mPopupLayer, "PopupLayer");
}

SceneObject* GameScene::ccTopLayer() {
    return FindNode(mTopLayer, "TopLayer");
}
// The airdrop chest is created under this layer and not under the popup layer.
Transform* GameScene::ccTopLayerTransform() {
    return NodeTransform(mTopLayerTransform, mTopLayer, "TopLayer");
}

SceneObject* GameScene::ccmotorBtn() {
    return FindNode(mmotorBtn, "motorBtn");
}
// For a plain Transform the cast cannot fail, so null here means that the node itself was not
// found.
Transform* GameScene::ccmotorBtnTransform() {
    return NodeTransform(mmotorBtnTransform, mmotorBtn, "motorBtn");
}
CustomButton* GameScene::ccmotorBtn_CustomButton() {
    return NodeComponent(mmotorBtn_CustomButton, mmotorBtn, "motorBtn");
}

SceneObject* GameScene::ccweaponBtn() {
    return FindNode(mweaponBtn, "weaponBtn");
}
Transform* GameScene::ccweaponBtnTransform() {
    return NodeTransform(mweaponBtnTransform, mweaponBtn, "weaponBtn");
}
CustomButton* GameScene::ccweaponBtn_CustomButton() {
    return NodeComponent(mweaponBtn_CustomButton, mweaponBtn, "weaponBtn");
}

SceneObject* GameScene::cctaskBtn() {
    return FindNode(mtaskBtn, "taskBtn");
}
// OnClickTask passes this to HideDotHint to clear the mark on the button.
Transform* GameScene::cctaskBtnTransform() {
    return NodeTransform(mtaskBtnTransform, mtaskBtn, "taskBtn");
}
CustomButton* GameScene::cctaskBtn_CustomButton() {
    return NodeComponent(mtaskBtn_CustomButton, mtaskBtn, "taskBtn");
}

SceneObject* GameScene::ccsigninBtn() {
    return FindNode(msigninBtn, "signinBtn");
}
CustomButton* GameScene::ccsigninBtn_CustomButton() {
    return NodeComponent(msigninBtn_CustomButton, msigninBtn, "signinBtn");
}

SceneObject* GameScene::ccchallengeBtn() {
    return FindNode(mchallengeBtn, "challengeBtn");
}
Transform* GameScene::ccchallengeBtnTransform() {
    return NodeTransform(mchallengeBtnTransform, mchallengeBtn, "challengeBtn");
}
CustomButton* GameScene::ccchallengeBtn_CustomButton() {
    return NodeComponent(mchallengeBtn_CustomButton, mchallengeBtn, "challengeBtn");
}

SceneObject* GameScene::ccsetting() {
    return FindNode(msetting, "setting");
}
// Needs a RectTransform because ShowBtn slides the button by its anchored position, which a plain
// Transform does not have. A node of the wrong kind gives null, and ShowSetting and HideSetting
// then skip the slide.
RectTransform* GameScene::ccsettingTransform() {
    return NodeTransform(msettingTransform, msetting, "setting");
}
Image* GameScene::ccsetting_Image() {
    return NodeComponent(msetting_Image, msetting, "setting");
}
CustomButton* GameScene::ccsetting_CustomButton() {
    return NodeComponent(msetting_CustomButton, msetting, "setting");
}

SceneObject* GameScene::ccpause() {
    return FindNode(mpause, "pause");
}
RectTransform* GameScene::ccpauseTransform() {
    return NodeTransform(mpauseTransform, mpause, "pause");
}
CustomButton* GameScene::ccpause_CustomButton() {
    return NodeComponent(mpause_CustomButton, mpause, "pause");
}

// OnClickShield finds this button through its own search for the same name, so renaming the node
// means changing both places.
SceneObject* GameScene::ccshieldBtn() {
    return FindNode(mshieldBtn, "shieldBtn");
}
CustomButton* GameScene::ccshieldBtn_CustomButton() {
    return NodeComponent(mshieldBtn_CustomButton, mshieldBtn, "shieldBtn");
}

// OnRealNameVerifiedStateChanged switches the button on as well as off through this accessor, so
// the object returned may be inactive.
SceneObject* GameScene::ccrealNameBtn() {
    return FindNode(mrealNameBtn, "realNameBtn");
}
CustomButton* GameScene::ccrealNameBtn_CustomButton() {
    return NodeComponent(mrealNameBtn_CustomButton, mrealNameBtn, "realNameBtn");
}

SceneObject* GameScene::ccoppoEnter() {
    return FindNode(moppoEnter, "oppoEnter");
}
CustomButton* GameScene::ccoppoEnter_CustomButton() {
    return NodeComponent(moppoEnter_CustomButton, moppoEnter, "oppoEnter");
}

// The fan page code in OnClickFacebookFansUrl and OnFocus repeats this name in searches of its
// own; a rename has to reach those too.
SceneObject* GameScene::ccfacebookBtn() {
    return FindNode(mfacebookBtn, "facebookBtn");
}
CustomButton* GameScene::ccfacebookBtn_CustomButton() {
    return NodeComponent(mfacebookBtn_CustomButton, mfacebookBtn, "facebookBtn");
}

SceneObject* GameScene::ccexchangeBtn() {
    return FindNode(mexchangeBtn, "exchangeBtn");
}

SceneObject* GameScene::ccdrag2Play() {
    return FindNode(mdrag2Play, "drag2Play");
}

SceneObject* GameScene::cccombKill() {
    return FindNode(mcombKill, "combKill");
}
RectTransform* GameScene::cccombKillTransform() {
    return NodeTransform(mcombKillTransform, mcombKill, "combKill");
}
Image* GameScene::cccombKill_Image() {
    return NodeComponent(mcombKill_Image, mcombKill, "combKill");
}

// A separate node with its own cache. It is searched for from the controller and not from
// combKill, so it need not be a child of combKill.
SceneObject* GameScene::cccombKillCount() {
    return FindNode(mcombKillCount, "combKillCount");
}
Transform* GameScene::cccombKillCountTransform() {
    return NodeTransform(mcombKillCountTransform, mcombKillCount, "combKillCount");
}
Image* GameScene::cccombKillCount_Image() {
    return NodeComponent(mcombKillCount_Image, mcombKillCount, "combKillCount");
}

SceneObject* GameScene::ccgameTipsNode() {
    return FindNode(mgameTipsNode, "gameTipsNode");
}
RectTransform* GameScene::ccgameTipsNodeTransform() {
    return NodeTransform(mgameTipsNodeTransform, mgameTipsNode, "gameTipsNode");
}
// The group, the image and the RectTransform all sit on one node and share mgameTipsNode, while
// each has its own typed cache.
CanvasGroup* GameScene::ccgameTipsNode_CanvasGroup() {
    return NodeComponent(mgameTipsNode_CanvasGroup, mgameTipsNode, "gameTipsNode");
}
Image* GameScene::ccgameTipsNode_Image() {
    return NodeComponent(mgameTipsNode_Image, mgameTipsNode, "gameTipsNode");
}

// Not the same node as gameTipsNode: the text is read from here, the group and the background
// image from the other.
SceneObject* GameScene::ccgameTips() {
    return FindNode(mgameTips, "gameTips");
}
Text* GameScene::ccgameTips_Text() {
    return NodeComponent(mgameTips_Text, mgameTips, "gameTips");
}

SceneObject* GameScene::ccMainCamera() {
    return FindNode(mMainCamera, "MainCamera");
}
Transform* GameScene::ccMainCameraTransform() {
    return NodeTransform(mMainCameraTransform, mMainCamera, "MainCamera");
}
Camera* GameScene::ccMainCamera_Camera() {
    return NodeComponent(mMainCamera_Camera, mMainCamera, "MainCamera");
}
// The vignette is expected on the same object as the camera, so moving it to another node needs a
// different node cache and name here.
Vignette* GameScene::ccMainCamera_Vignette() {
    return NodeComponent(mMainCamera_Vignette, mMainCamera, "MainCamera");
}

SceneObject* GameScene::ccFollowCamera() {
    return FindNode(mFollowCamera, "FollowCamera");
}
// Node and component share a name, hence the doubled one: the first part is the object, the second
// the component type.
FollowCamera* GameScene::ccFollowCamera_FollowCamera() {
    return NodeComponent(mFollowCamera_FollowCamera, mFollowCamera, "FollowCamera");
}

// The main, follow and shake cameras are each searched for from the controller, so nothing here
// depends on how they are nested.
SceneObject* GameScene::ccShakeCamera() {
    return FindNode(mShakeCamera, "ShakeCamera");
}
Transform* GameScene::ccShakeCameraTransform() {
    return NodeTransform(mShakeCameraTransform, mShakeCamera, "ShakeCamera");
}

SceneObject* GameScene::ccMapRoot() {
    return FindNode(mMapRoot, "MapRoot");
}
// The map component must sit on MapRoot itself or be found from that node; the name is the only
// link between the layout and this code.
GameWorldMap* GameScene::ccMapRoot_GameWorldMap() {
    return NodeComponent(mMapRoot_GameWorldMap, mMapRoot, "MapRoot");
}
