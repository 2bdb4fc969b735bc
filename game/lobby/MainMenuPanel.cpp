/*
 * Binds the main menu's node tree to game data. Initialize does the wiring once the game
 * configuration exists: it looks up nodes by path, fills in texts, hides alerts and subscribes to
 * the coin, gem and flag events. Those events and RefreshCurrency share the same handlers for the
 * amounts. An enabled, initialized panel registers itself as the active one and as the wallet's
 * target, and withdraws when it is disabled or destroyed.
 */
#include "game/lobby/MainMenuPanel.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/app/kit/AlertIconMotion.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/lobby/GameSceneSigninButton.h"

// Drops the static reference, so that no panel counts as active after a reset.
const bool MainMenuPanel::sResetRegistered = HostStatics::Add([] { sActivePanel.Reset(); });

// The views point at string literals and the vector is a function static, so callers may keep the
// returned reference. Initialize does not read this list: it looks up its nodes by its own paths,
// so a renamed node has to be changed in both places.
const std::vector<std::string_view>& MainMenuPanel::RequiredPaths() {
    static const std::vector<std::string_view> paths = {
        "FeatureButtons",
        "FeatureButtons/MotorcycleButton",
        "FeatureButtons/WeaponButton",
        "FeatureButtons/TaskButton",
        "FeatureButtons/DailySignInButton",
        "FeatureButtons/ChallengeButton",
        "FeatureButtons/ChallengeButton/CountdownArea",
        "TopBar",
        "TopBar/LevelText",
        "TopBar/SettingsButton",
        "TopBar/CoinItem",
        "TopBar/GemItem",
        "TopBar/EnergyItem",
        "TopBar/CoinItem/AmounText",
        "TopBar/GemItem/AmounText",
        "TopBar/EnergyItem/AmounText",
        "Btn",
        "Btn/LeftButtonGround",
        "Btn/RightButtonGround",
        "ProgressArea",
        "ProgressArea/ProgressBar/StartIcon",
        "ProgressArea/ProgressBar/EndIcon",
        "ProgressArea/ProgressBar/ProgressGri",
    };
    return paths;
}

void MainMenuPanel::ThrowMissing(std::string_view path, std::string_view kind) {
    throw InvalidOperation("MainMenuPanel missing " + std::string(path) + " (" + std::string(kind) + ")");
}

// Throws instead of returning null, which is why callers can use the reference unchecked.
SceneObject& MainMenuPanel::Node(std::string_view path) const {
    Transform* node = transform().Find(path);
    if (!node) ThrowMissing(path, "Transform");
    return node->object();
}

RectTransform& MainMenuPanel::RectAt(std::string_view path) const {
    auto* rect = dynamic_cast<RectTransform*>(transform().Find(path));
    // The cast gives null both for a missing node and for one with a plain Transform, so either is
    // reported here.
    if (!rect) ThrowMissing(path, "RectTransform");
    return *rect;
}

// Returns without effect until the configuration is there, so it can be called again later; after
// a success further calls do nothing. A missing required node throws and leaves the panel
// uninitialized.
void MainMenuPanel::Initialize() {
    if (mInitialized || !GameManager::config()) return;

    // Only the bound buttons take touches: a stray graphic over the road would eat the tap
    // that starts the race.
    for (Graphic* graphic : object().GetComponentsInChildren<Graphic>(true))
        graphic->setRaycastTarget(false);

    // BindButton turns the raycast target of each button's image back on, so the binding has to
    // follow the loop above.
    mMotor = BindButton("FeatureButtons/MotorcycleButton");
    mWeapon = BindButton("FeatureButtons/WeaponButton");
    mTask = BindButton("FeatureButtons/TaskButton");
    mSignin = BindButton("FeatureButtons/DailySignInButton");
    mChallenge = BindButton("FeatureButtons/ChallengeButton");
    mSettings = BindButton("TopBar/SettingsButton");

    // This node is optional, so its absence is not an error.
    if (Transform* activity = transform().Find("FeatureButtons/ActivityButton"))
        activity->object().SetActive(false);

    mUpgradeRoot = &Node("Btn");
    mLeftUpgrade = &BindButton("Btn/LeftButtonGround")->object();
    mRightUpgrade = &BindButton("Btn/RightButtonGround")->object();

    // Sets mEnergyRect, which the currency list below uses.
    CacheAuthoredLayout();

    // The order coin, gem, energy is what the index given to WalletIcon refers to.
    mCurrencyRects = {&RectAt("TopBar/CoinItem"), &RectAt("TopBar/GemItem"), mEnergyRect};
    for (size_t i = 0; i < mCurrencyRects.size(); ++i)
        mCurrencyPositions[i] = mCurrencyRects[i]->anchoredPosition();

    mCoinText = At<Text>("TopBar/CoinItem/AmounText");
    mGemText = At<Text>("TopBar/GemItem/AmounText");
    mFlagItem = &Node("TopBar/EnergyItem");
    mFlagText = At<Text>("TopBar/EnergyItem/AmounText");

    Node("FeatureButtons/ChallengeButton/CountdownArea").SetActive(false);

    // The count is shown one higher, so after 4 plays the text gets 5.
    At<Text>("TopBar/LevelText")
        ->setText(GameManager::GetText("@2022", {ThemeManager::Instance().playTimes() + 1}));
    SetLabel("FeatureButtons/DailySignInButton/LabelText", "@2004");
    SetLabel("FeatureButtons/TaskButton/LabelText", "@2005");
    SetLabel("FeatureButtons/WeaponButton/LabelText", "@2006");
    SetLabel("FeatureButtons/MotorcycleButton/LabelText", "@2008");
    SetLabel("FeatureButtons/ChallengeButton/LabelText", "@2011");

    SceneObject& signinObject = mSignin->object();
    if (!signinObject.GetComponent<GameSceneSigninButton>())
        signinObject.AddComponent<GameSceneSigninButton>();

    // The alerts start hidden here; RefreshAlerts decides which ones to show.
    HideAlerts();
    FitLayout();
    BuildProgress();

    // Subscribed after the node lookups, so a missing node throws before any handler is
    // registered. OnDestroy removes them by these tokens.
    mCoinToken = GameManager::onCoinChanged.Add(this, &MainMenuPanel::CoinChanged);
    mGemToken = GameManager::onGemChanged.Add(this, &MainMenuPanel::GemChanged);
    mFlagToken = GameManager::onFlagChanged.Add(this, &MainMenuPanel::FlagChanged);

    mInitialized = true;
    RefreshCurrency();
    // An OnEnable that came before this point did nothing, so an already enabled panel registers
    // itself here. The queued fly is left to BecomeActive.
    if (isActiveAndEnabled()) {
        sActivePanel = this;
        MainMenuWallet::SetActive(this);
    }
}

// Makes the node answer through CustomButton alone: the toolkit Button is disabled, the image
// takes touches again, and an existing CustomButton is reused before one is added.
CustomButton* MainMenuPanel::BindButton(std::string_view path) {
    Transform* found = transform().Find(path);
    if (!found) ThrowMissing(path, ComponentTypeOf<CustomButton>().name);
    SceneObject& node = found->object();
    if (Button* toolkit = node.GetComponent<Button>()) toolkit->setEnabled(false);
    if (Image* image = node.GetComponent<Image>()) image->setRaycastTarget(true);
    CustomButton* button = node.GetComponent<CustomButton>();
    return button ? button : node.AddComponent<CustomButton>();
}

// Records positions and scales as authored. It has to run before FitLayout, or the recorded values
// could be fitted ones.
void MainMenuPanel::CacheAuthoredLayout() {
    mTopBarRect = &RectAt("TopBar");
    mTopLevel = &RectAt("TopBar/LevelText");
    mProgressArea = &RectAt("ProgressArea");
    mFeatureButtons = &RectAt("FeatureButtons");
    mLeftUpgradeRect = &RectAt("Btn/LeftButtonGround");
    mRightUpgradeRect = &RectAt("Btn/RightButtonGround");
    mSettingsRect = &RectAt("TopBar/SettingsButton");
    mEnergyRect = &RectAt("TopBar/EnergyItem");

    mAuthoredTopBarPosition = mTopBarRect->anchoredPosition();
    mAuthoredLevelPosition = mTopLevel->anchoredPosition();
    mAuthoredProgressPosition = mProgressArea->anchoredPosition();
    mAuthoredFeaturePosition = mFeatureButtons->anchoredPosition();
    mAuthoredLeftPosition = mLeftUpgradeRect->anchoredPosition();
    mAuthoredRightPosition = mRightUpgradeRect->anchoredPosition();
    mAuthoredSettingsPosition = mSettingsRect->anchoredPosition();
    mAuthoredLevelScale = mTopLevel->localScale();
    mAuthoredProgressScale = mProgressArea->localScale();
    mAuthoredLeftScale = mLeftUpgradeRect->localScale();
    mAuthoredRightScale = mRightUpgradeRect->localScale();
    mLayoutCached = true;
}

// Labels are optional: a missing node or text is skipped, where Node would throw.
void MainMenuPanel::SetLabel(std::string_view path, const std::string& key) {
    if (Transform* node = transform().Find(path))
        if (Text* text = node->object().GetComponent<Text>()) text->setText(GameManager::GetText(key));
}

// Walks the whole tree below the panel with an explicit stack and gathers the icons first.
// Components are added and icons disabled only after the walk, so the tree does not change under
// it.
void MainMenuPanel::HideAlerts() {
    std::vector<SceneObject*> icons;
    std::vector<Transform*> pending{&transform()};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < t->childCount(); ++i) {
            Transform* child = t->GetChild(i);
            if (child->object().name() == "AlertIcon") icons.push_back(&child->object());
            pending.push_back(child);
        }
    }
    for (SceneObject* icon : icons) {
        if (!icon->GetComponent<AlertIconMotion>()) icon->AddComponent<AlertIconMotion>();
        icon->SetActive(false);
    }
}

void MainMenuPanel::SetAlert(CustomButton* button, bool visible) {
    if (!button) return;
    if (SceneObject* icon = QZUtils::FindObjectByName(&button->object(), "AlertIcon"))
        icon->SetActive(visible);
}

// Shows an alert where something can be done now: a motorcycle or weapon can be bought, a sign-in
// is open, or a challenge is waiting.
void MainMenuPanel::RefreshAlerts() {
    ShopManager& shop = ShopManager::Instance();
    SetAlert(mMotor.Get(), shop.purchasableMotorcycle() != nullptr);
    SetAlert(mWeapon.Get(), shop.purchasableWeapon() != nullptr);
    const int32_t signinDays = int32_t(SigninTemplate::Dic().size());
    // The count has to stay below the size of the table: with 7 entries, 6 sign-ins can still
    // alert and 7 cannot, whatever canSignin says.
    SetAlert(mSignin.Get(), GameManager::signinTimes() < signinDays && GameManager::canSignin());
    ChallengeManager& challenge = ChallengeManager::instance();
    // Uncollected rewards keep the alert on even with no attempts remaining.
    SetAlert(mChallenge.Get(),
             challenge.remainingTimes() >= 1 || challenge.state() == ChallengeManager::State::rewards);
}

// Feeds the current amounts through the event handlers, so a refresh and a change event format
// them alike.
void MainMenuPanel::RefreshCurrency() {
    if (!GameManager::config()) return;
    CoinChanged(GameManager::coin());
    GemChanged(GameManager::gem());
    FlagChanged(GameManager::flag());
}

void MainMenuPanel::CoinChanged(int amount) {
    if (Text* text = mCoinText.Get()) text->setText(GameManager::KM(int32_t(amount)));
}

void MainMenuPanel::GemChanged(int amount) {
    if (Text* text = mGemText.Get()) text->setText(GameManager::KM(int32_t(amount)));
}

void MainMenuPanel::FlagChanged(int amount) {
    if (Text* text = mFlagText.Get()) text->setText(GameManager::KM(int32_t(amount)));
    // This only ever shows the item; the end of the activity does not hide it here.
    if (SceneObject* item = mFlagItem.Get())
        if (GameManager::hasNationalDayActivity()) item->SetActive(true);
}

// Gives the place a currency fly should land on: the item's icon if there is one, otherwise the
// item itself. It is null before Initialize and for an index out of range, so callers must check.
RectTransform* MainMenuPanel::WalletIcon(int index) const {
    if (!mInitialized || index < 0 || size_t(index) >= mCurrencyRects.size()) return nullptr;
    RectTransform* item = mCurrencyRects[size_t(index)].Get();
    if (!item) return nullptr;
    if (SceneObject* icon = QZUtils::FindObjectByName(&item->object(), "Icon"))
        if (auto* iconRect = dynamic_cast<RectTransform*>(&icon->transform())) return iconRect;
    return item;
}

// Coins and gems are handled separately, so a missing target for one does not stop the other.
void MainMenuPanel::PlayWalletFly(bool coin, bool gem, std::optional<Vec2> screenOrigin) {
    if (coin)
        if (RectTransform* target = WalletCoin())
            GameManager::PlayFlyInto(target, sCoinFlyPath, screenOrigin);
    if (gem)
        if (RectTransform* target = WalletGem()) GameManager::PlayFlyInto(target, sGemFlyPath, screenOrigin);
}

void MainMenuPanel::OnEnable() {
    // Before Initialize there are no texts to fill, and Initialize registers an enabled panel
    // itself.
    if (mInitialized) BecomeActive();
}

void MainMenuPanel::OnDisable() {
    StopBeingActive();
}

void MainMenuPanel::OnDestroy() {
    // Usually a repeat of the call in OnDisable, and harmless then, because this panel is no
    // longer the active one.
    StopBeingActive();
    // The tokens are set only by a completed Initialize, so otherwise there is nothing to remove.
    if (!mInitialized) return;
    GameManager::onCoinChanged.Remove(mCoinToken);
    GameManager::onGemChanged.Remove(mGemToken);
    GameManager::onFlagChanged.Remove(mFlagToken);
}

void MainMenuPanel::BecomeActive() {
    sActivePanel = this;
    MainMenuWallet::SetActive(this);
    RefreshCurrency();
    // Comes last, when the panel is registered and its amounts are current.
    GameManager::PlayQueuedMainMenuFly();
}

void MainMenuPanel::StopBeingActive() {
    // When another panel has become active before this one is disabled, its registration must
    // survive, so only the active panel clears it.
    if (sActivePanel != this) return;
    sActivePanel.Reset();
    MainMenuWallet::SetActive(nullptr);
}
