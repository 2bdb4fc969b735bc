// The lobby's home page over the presented level: the main menu and its buttons, the upgrade
// cards, the red dots, the decoration, the chest, the first-visit popup and the parked
// motorcycle; and the small operations that show and hide its parts around popups and the race.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/QZApplication.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/lobby/RewardBox.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleHost.h"

namespace {
// The decoration and the dot get these names when they are created, and later calls find them by
// name; a renamed instance would no longer be found.
constexpr const char* sDecorName = "HomePageDecor";
constexpr const char* sDecorPath = "UI/Prefabs_1/Game/HomePageDecor";
constexpr const char* sDotHintName = "HomeDotHint";
constexpr const char* sDotHintPath = "UI/Prefabs/HomeDotHint";
constexpr const char* sAlertIconName = "AlertIcon";
}  // namespace

// One table serves both binding and unbinding, so the two cannot drift apart. It holds getters,
// not buttons: each pass asks for the current button, which matters because SetupMainMenu replaces
// several of them. The settings button is not here; ShowSetting and HideSetting bind it
// themselves.
const std::vector<GameScene::HomeButtonBinding>& GameScene::HomeButtonBindings() {
    // Bound and unbound in this order; an absent node is skipped.
    static const std::vector<HomeButtonBinding> bindings = {
        {&GameScene::ccmotorBtn_CustomButton, &GameScene::OnClickMotor},
        {&GameScene::ccweaponBtn_CustomButton, &GameScene::OnClickWeapon},
        {&GameScene::ccsigninBtn_CustomButton, &GameScene::OnClickSignin},
        {&GameScene::cctaskBtn_CustomButton, &GameScene::OnClickTask},
        {&GameScene::ccshieldBtn_CustomButton, &GameScene::OnClickShield},
        {&GameScene::ccrealNameBtn_CustomButton, &GameScene::OnClickRealNameVerified},
        {&GameScene::ccoppoEnter_CustomButton, &GameScene::OnClickOppoEnter},
        {&GameScene::ccchallengeBtn_CustomButton, &GameScene::OnClickChallenge},
        {&GameScene::ccfacebookBtn_CustomButton, &GameScene::OnClickFacebookFansUrl},
    };
    return bindings;
}

// A template already set in mainMenuTemplate wins over the loaded one and leaves the cache
// untouched.
std::shared_ptr<ObjectTemplate> GameScene::MainMenuTemplate() const {
    if (mainMenuTemplate) return mainMenuTemplate;
    // Kept once loaded; a miss is asked again next time.
    if (!mMainMenuTemplateCache) mMainMenuTemplateCache = Templates::Load(MainMenuPanel::sLayoutTemplatePath);
    return mMainMenuTemplateCache;
}

// True once the menu exists or its template can be had. Before the menu exists this call may
// itself load the template.
bool GameScene::UsesNewMainMenu() const {
    return mMainMenu || MainMenuTemplate() != nullptr;
}

// The menu has to be set up first, because it replaces the buttons that the later steps bind, mark
// and switch on or off. The popup comes last, since it may hide the page built here.
void GameScene::InitNormalMode() {
    SetupMainMenu();
    ShowSetting();
    RegistHomePageButtonEvent();

    ShopManager& shop = ShopManager::Instance();
    if (shop.purchasableMotorcycle())
        if (Transform* button = ccmotorBtnTransform()) ShowDotHint(button);
    if (shop.purchasableWeapon())
        if (Transform* button = ccweaponBtnTransform()) ShowDotHint(button);
    if (MainMenuPanel* menu = mMainMenu.Get()) menu->RefreshAlerts();

    const int32_t playTimes = ThemeManager::Instance().playTimes();
    const std::shared_ptr<MainTemplate> config = GameManager::config();
    const ConstantTemplate* constant = config && config->constant ? config->constant.get() : nullptr;
    // A column holds the number of plays from which its feature is open: with 3 plays, a column of
    // 3 opens and one of 4 does not. Without the constants nothing opens, so the buttons tested
    // below are hidden.
    auto opens = [&](int ConstantTemplate::*column) { return constant && playTimes >= constant->*column; };

    if (opens(&ConstantTemplate::Home_AttributePanel_OpenLevel)) {
        // The cards' handlers hold a Ref and not a bare `this`: it tests false once the scene is
        // gone, and a late click then does nothing.
        Ref<GameScene> self = this;
        GameAttributePanel* cards = GameAttributePanel::Create(
            ccHomePageTransform(),
            [self](GameAttributePanel::WeaponItem weapon, GameAttributePanel::MotorItem motor) {
                if (self) self->OnAttributeLevelUpgrade(weapon, motor);
            },
            [self](GameAttributePanel::WeaponItem weapon) {
                if (self) self->OnRecommendWeapon(weapon);
            },
            [self](GameAttributePanel::MotorItem motor) {
                if (self) self->OnRecommendMotor(motor);
            });
        mGameAttributePanel = cards;
        cards->SetData(shop.selectedWeapon(), false, shop.selectedMotorcycle(), false);
    }

    if (SceneObject* button = ccmotorBtn()) button->SetActive(opens(&ConstantTemplate::Home_Motor_OpenLevel));
    if (SceneObject* button = ccweaponBtn())
        button->SetActive(opens(&ConstantTemplate::Home_Weapon_OpenLevel));
    if (SceneObject* button = ccsigninBtn())
        button->SetActive(opens(&ConstantTemplate::Home_Signin_OpenLevel));
    if (SceneObject* button = cctaskBtn()) button->SetActive(opens(&ConstantTemplate::Home_Task_OpenLevel));
    if (SceneObject* exchange = ccexchangeBtn()) exchange->SetActive(false);
    if (SceneObject* button = ccchallengeBtn())
        button->SetActive(opens(&ConstantTemplate::Home_Challenge_OpenLevel));
    if (SceneObject* facebook = ccfacebookBtn())
        facebook->SetActive(GameManager::facebookFansEnable() && !GameManager::facebookFansRewardGetted());

    if (ccTopLayerTransform()) CreateAirdropGiftbox();

    // activeSelf has just been decided by the level test above, so no finger points at a hidden
    // button. The hint also waits while the first-upgrade guide is on.
    SceneObject* challenge = ccchallengeBtn();
    if (challenge && challenge->activeSelf() && GameManager::guideFirstClickChallenge() &&
        !GameManager::guideFirstUpgrade())
        mChallengeFingerHint = GameManager::ShowFingerHint(challenge);

    ShowFirstVisitPopup(playTimes);
}

// Tries the openings in order and stops at the first that applies: the tracking gift, challenge
// rewards waiting to be taken, then the task or trial panel. Each route but the trial one creates
// the parked vehicle here.
void GameScene::ShowFirstVisitPopup(int32_t playTimes) {
    QZApplication* app = QZApplication::Current();
    if (app && app->appTrackingTransparencyEnable() && GameManager::attGiftpackEnable() &&
        !GameManager::attGiftpackRewardsGetted() && GameManager::attGiftpackDisplayTimes() >= 1) {
        // The page is hidden before the box opens, and the box's onClose brings it back.
        HideBottomUI();
        RewardBox* box = RewardBox::Create(RewardBox::RewardType::gem, GameManager::attGiftpackRewardCount(),
                                           "@30001", "@30004", "adtrack");
        Ref<GameScene> self = this;
        if (box)
            box->onClose.Add([self] {
                if (self) self->ShowBottomUI();
                GameManager::TrackClickButton(eTrackClickButtonType::trackcollect);
            });
        mHost = CreateHost(Vec3::Zero());
        return;
    }
    if (ChallengeManager::instance().state() == ChallengeManager::State::rewards) {
        mHost = CreateHost(Vec3::Zero());
        ShowChallengePanel();
        return;
    }
    // The first time round, 1 play puts a dot on the task button and 2 or more open the task
    // panel. Once sHasDisplayTaskPanel is set, the trial panel takes their place. With 0 plays the
    // drag hint is left alone and only the vehicle is created.
    if (playTimes >= 1) {
        if (SceneObject* hint = ccdrag2Play()) hint->SetActive(false);
        if (sHasDisplayTaskPanel) {
            TriggerTrialPanel();
            return;
        }
        sHasDisplayTaskPanel = true;
        mHost = CreateHost(Vec3::Zero());
        if (playTimes >= 2)
            OnClickTask();
        else if (Transform* task = cctaskBtnTransform())
            ShowDotHint(task);
        return;
    }
    mHost = CreateHost(Vec3::Zero());
}

// Puts the main menu on the home page and makes the scene's own button members point at the menu's
// buttons, so the rest of the scene uses them without knowing about the menu. Without a home page
// or a layout it returns early and the scene keeps its old buttons.
void GameScene::SetupMainMenu() {
    ZelvadDisplayAds::SetBannerAllowed(true, &object());

    Transform* home = ccHomePageTransform();
    if (!home) return;
    SceneObject* menuObject = QZUtils::FindObjectByName(&home->object(), MainMenuPanel::sName);
    if (!menuObject) {
        const std::shared_ptr<ObjectTemplate> layout = MainMenuTemplate();
        if (!layout) return;
        menuObject = Templates::Instantiate(*layout, home);
        if (!menuObject) return;
        // The lookup above goes by this name, so the new menu must carry it to be found again.
        menuObject->setName(MainMenuPanel::sName);
    }
    MainMenuPanel* menu = menuObject->GetComponent<MainMenuPanel>();
    if (!menu) menu = menuObject->AddComponent<MainMenuPanel>();
    mMainMenu = menu;
    menu->Initialize();

    // Must come before msetting is redirected below, or ccsetting() would hand over the menu's
    // button to be destroyed. Switching it off first hides it at once, whenever the destruction
    // takes effect.
    if (SceneObject* own = ccsetting()) {
        own->SetActive(false);
        world().Destroy(own);
    }

    // Replaces the cached node and its button component as a pair. A button the menu lacks clears
    // both, so neither is left pointing at an old node.
    auto redirect = [](CustomButton* button, Ref<SceneObject>& node, Ref<CustomButton>& cached) {
        node = button ? &button->object() : nullptr;
        cached = button;
    };
    redirect(menu->motor(), mmotorBtn, mmotorBtn_CustomButton);
    // The cached transform belongs to the old node and is dropped, so that it is not used for the
    // new button.
    mmotorBtnTransform.Reset();
    redirect(menu->weapon(), mweaponBtn, mweaponBtn_CustomButton);
    mweaponBtnTransform.Reset();
    redirect(menu->task(), mtaskBtn, mtaskBtn_CustomButton);
    mtaskBtnTransform.Reset();
    redirect(menu->signin(), msigninBtn, msigninBtn_CustomButton);
    redirect(menu->challenge(), mchallengeBtn, mchallengeBtn_CustomButton);
    mchallengeBtnTransform.Reset();
    redirect(menu->settings(), msetting, msetting_CustomButton);
    msettingTransform =
        menu->settings() ? dynamic_cast<RectTransform*>(&menu->settings()->transform()) : nullptr;
    msetting_Image = menu->settings() ? menu->settings()->object().GetComponent<Image>() : nullptr;

    const std::shared_ptr<MainTemplate> config = GameManager::config();
    // Only ever switched on here; below the opening level the root stays as the layout has it.
    if (SceneObject* root = menu->upgradeRoot())
        if (config && config->constant &&
            ThemeManager::Instance().playTimes() >= config->constant->Home_AttributePanel_OpenLevel)
            root->SetActive(true);

    ShowHomePageDecor();
    // The menu's top bar shows the level; a second strip would stand over it.
    if (GameSceneLevelInfo* info = mLevelInfo.Get())
        if (SceneObject* launch = info->launchNode()) launch->SetActive(false);
}

// Removing first keeps a repeated call from binding a handler twice, which would run it twice for
// one click.
void GameScene::RegistHomePageButtonEvent() {
    UnregistHomePageButtonEvent();
    for (const HomeButtonBinding& binding : HomeButtonBindings())
        if (CustomButton* button = (this->*binding.button)()) button->onClick.Add(this, binding.handler);
}

void GameScene::UnregistHomePageButtonEvent() {
    // Before the menu is set up its buttons are not the ones to touch.
    if (!mMainMenu && UsesNewMainMenu()) return;
    for (const HomeButtonBinding& binding : HomeButtonBindings())
        if (CustomButton* button = (this->*binding.button)()) button->onClick.Remove(this, binding.handler);
}

// Called at setup and again whenever the page returns after a popup, hence the removal before the
// binding. The menu's button is simply switched on, while the scene's own button slides in from
// the side.
void GameScene::ShowSetting() {
    if (CustomButton* button = ccsetting_CustomButton()) {
        button->onClick.Remove(this, &GameScene::OnClickSetting);
        button->onClick.Add(this, &GameScene::OnClickSetting);
    }
    if (mMainMenu) {
        if (SceneObject* settings = ccsetting()) settings->SetActive(true);
        return;
    }
    if (ccsetting())
        if (RectTransform* rect = ccsettingTransform()) ShowBtn(*rect, true, sSideButtonDelay);
}

void GameScene::HideSetting() {
    // Unbound before it leaves, so a press during the slide out no longer opens the settings.
    if (CustomButton* button = ccsetting_CustomButton())
        button->onClick.Remove(this, &GameScene::OnClickSetting);
    if (mMainMenu) {
        if (SceneObject* settings = ccsetting()) settings->SetActive(false);
        return;
    }
    if (ccsetting())
        if (RectTransform* rect = ccsettingTransform()) ShowBtn(*rect, false, 0.0f);
}

// Hides the page around a popup, with ShowBottomUI as its exact reverse. The home buttons stay
// bound, because the page is expected back; HideHomePage is the one that unbinds them.
void GameScene::HideBottomUI() {
    if (GameSceneAirdropGiftbox* chest = mAirdropGiftbox.Get()) chest->Hide();
    if (GameSceneLevelInfo* info = mLevelInfo.Get()) info->Hide();
    if (SceneObject* home = ccHomePage()) home->SetActive(false);
    // Has to follow the change above: it reads whether the home page is active.
    SyncInGameDecor();
    HideSetting();
}

void GameScene::ShowBottomUI() {
    if (GameSceneAirdropGiftbox* chest = mAirdropGiftbox.Get()) chest->Show();
    if (GameSceneLevelInfo* info = mLevelInfo.Get()) info->Show();
    if (SceneObject* home = ccHomePage()) home->SetActive(true);
    SyncInGameDecor();
    ShowSetting();
}

// Takes the page away together with its handlers. Unlike HideBottomUI it leaves the chest, the
// level strip and the settings button as they are.
void GameScene::HideHomePage() {
    UnregistHomePageButtonEvent();
    if (SceneObject* home = ccHomePage()) home->SetActive(false);
    SyncInGameDecor();
}

// Gives a parent at most one decoration: a child that already has the name is returned as it is.
// Null when the parent or the layout is missing.
SceneObject* GameScene::EnsureHomePageDecor(Transform* parent) {
    if (!parent) return nullptr;
    if (SceneObject* existing = QZUtils::FindObjectByName(&parent->object(), sDecorName)) return existing;
    const std::shared_ptr<ObjectTemplate> layout = QZUtils::LoadTemplate(sDecorPath);
    if (!layout) return nullptr;
    SceneObject* decor = Templates::Instantiate(*layout, parent);
    if (!decor) return nullptr;
    decor->setName(sDecorName);
    decor->transform().SetAsFirstSibling();
    // Behind everything and never a touch target: the road must still take the first touch.
    for (Graphic* graphic : decor->GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(false);
    return decor;
}

// Two copies take turns. The one on the home page appears and disappears with it, and the one in
// the top layer stands in while the page is hidden, without its bottom part.
void GameScene::ShowHomePageDecor() {
    EnsureHomePageDecor(ccHomePageTransform());
    SceneObject* topDecor = EnsureHomePageDecor(ccTopLayerTransform());
    mInGameDecor = topDecor;
    if (topDecor)
        if (SceneObject* bottom = QZUtils::FindObjectByName(topDecor, "BottomDecor"))
            bottom->SetActive(false);
    SyncInGameDecor();
}

void GameScene::SyncInGameDecor() {
    SceneObject* decor = mInGameDecor.Get();
    if (!decor) return;
    SceneObject* home = ccHomePage();
    // The opposite of the home page's own state; a missing page counts as hidden. It must be
    // called after every change of that state, or both copies or neither would show.
    decor->SetActive(!home || !home->activeSelf());
}

// A button that carries its own alert icon has it switched on; any other gets a dot, named so that
// HideDotHint can find it.
void GameScene::ShowDotHint(Transform* parent) {
    if (!parent) return;
    if (SceneObject* alert = QZUtils::FindObjectByName(&parent->object(), sAlertIconName)) {
        alert->SetActive(true);
        return;
    }
    if (SceneObject* dot = QZUtils::Instantiate(sDotHintPath, parent)) dot->setName(sDotHintName);
}

void GameScene::HideDotHint(Transform* parent) {
    if (!parent) return;
    // The icon belongs to the button's layout and is only switched off, ready for the next hint,
    // whereas the dot was made for the hint and is destroyed.
    if (SceneObject* alert = QZUtils::FindObjectByName(&parent->object(), sAlertIconName))
        alert->SetActive(false);
    if (SceneObject* dot = QZUtils::FindObjectByName(&parent->object(), sDotHintName)) world().Destroy(dot);
}

void GameScene::OnRealNameVerifiedStateChanged() {
    if (SceneObject* button = ccrealNameBtn()) button->SetActive(GameManager::needRealNameVerified());
}

// Slides a side button along x only, to 0 when shown and to sSideButtonHiddenX when hidden. The
// delay counts only when showing.
void GameScene::ShowBtn(RectTransform& rect, bool show, float delay) {
    // A slide still running the other way would pull against the new one. This finds it because
    // each slide below names the same rect as its target.
    Tweens::KillTarget(rect);
    // The slide may outlive the button, so both of its functions test the Ref at every step. The
    // height is read afresh each time, which leaves a change made to it meanwhile in place.
    Ref<RectTransform> moving = &rect;
    auto slide = [moving](float end, float duration) {
        return Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                                 [moving](float x) {
                                     if (moving)
                                         moving->setAnchoredPosition(Vec2(x, moving->anchoredPosition().y));
                                 },
                                 end, duration)
            .SetTarget(moving.Get())
            .SetUnscaledTime();
    };
    if (show)
        slide(0.0f, sSideButtonInSeconds).SetEase(Ease::OutBounce).SetDelay(delay);
    else
        slide(sSideButtonHiddenX, sSideButtonOutSeconds).SetEase(Ease::Linear);
}
