/*
 * Runs the revive offer of a normal run over one of two layouts: a SettlementView, or named nodes
 * when no view is found. OnCreate() looks for the view, then Init() stores the callbacks, fills
 * the layout and starts the ad offers. Update() counts down for the view, while a tween on the
 * ring does so for the named nodes. Both layouts share modernBusy, set while a revive is pending,
 * and modernFinished, set once. Button taps, ad answers and timeouts meet in ModernFinish(), which
 * either goes back to the lobby or destroys the panel and calls the revive callback.
 */
#include "game/race/GameSceneContinuePanel.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "game/race/GameScene.h"

namespace {
constexpr float sLegacyDeclineDelay = 2.0f;    // unscaled seconds
constexpr float sLegacyDeclineSeconds = 0.3f;  // scale-in
}  // namespace

// The host must already carry its view when the component is added, because OnCreate() searches
// for it and Init() depends on the result.
GameSceneContinuePanel* GameSceneContinuePanel::Create(Transform* parent, int32_t coinRewardCount,
                                                       bool beSlain, Callback continueCallback,
                                                       Callback trackCallback) {
    SceneObject* host = SettlementView::CreateHost(parent, SettlementView::Kind::Defeat);
    auto* panel = host->AddComponent<GameSceneContinuePanel>();
    panel->Init(coinRewardCount, beSlain, std::move(continueCallback), std::move(trackCallback));
    return panel;
}

// A missing key reads as 1, so a player with no saved value still has the free revive.
bool GameSceneContinuePanel::sFirstContinue() {
    return Prefs::GetInt(sFirstContinueKey, 1) == 1;
}

void GameSceneContinuePanel::setSFirstContinue(bool value) {
    Prefs::SetInt(sFirstContinueKey, value ? 1 : 0);
    Prefs::Save();
}

void GameSceneContinuePanel::OnCreate() {
    // Set before anything else: popupTransforms() and Init() choose their layout by it. Passing
    // true widens the search to inactive children.
    modernView = object().GetComponentInChildren<SettlementView>(true);
    PopupPanel::OnCreate();
    if (!modernView) CreateLegacy();
}

// Empty with a view, so the base gets no parts from here; otherwise just those of the two nodes
// that exist.
std::vector<Transform*> GameSceneContinuePanel::popupTransforms() {
    if (modernView) return {};
    std::vector<Transform*> parts;
    for (const char* name : {"part1", "continue"})
        if (SceneObject* node = Legacy(name)) parts.push_back(&node->transform());
    return parts;
}

void GameSceneContinuePanel::Init(int32_t coinRewardCount, bool beSlain, Callback continueCallback,
                                  Callback trackCallback) {
    onContinue = std::move(continueCallback);
    onTrack = std::move(trackCallback);
    if (SettlementView* view = modernView.Get()) {
        view->InitializeDefeat(
            beSlain, sFirstContinue(), coinRewardCount, continueAdTag(), [this] { ModernContinue(); },
            [this] { ModernFinish("nothanks", true); });
        // Set in this branch alone. It keeps Update() from counting for the named-node layout,
        // whose tween would otherwise compete with a second timer.
        modernInitialized = true;
    } else {
        InitLegacy(coinRewardCount, beSlain);
    }
    OfferReviveInterstitial();
}

void GameSceneContinuePanel::OfferReviveInterstitial() {
    Ref<GameSceneContinuePanel> self = this;
    auto showNative = [self] {
        if (GameSceneContinuePanel* panel = self.Get())
            GameManager::ShowNativeAd(eAdsTag::native_continue, &panel->transform());
    };
    // The tag is virtual: a subclass that returns another one skips the interstitial offer and
    // gets the native ad directly.
    if (interAdTag() == eAdsTag::inter_end)
        ZelvadDisplayAds::OfferPopupInterstitial(ZelvadOpportunity::NormalRevive, &transform(), showNative);
    else
        showNative();
}

// The countdown stands still while a revive is pending or a fullscreen ad is up, so watching an ad
// does not use up the player's time.
void GameSceneContinuePanel::Update(float) {
    if (!modernInitialized || modernBusy || modernFinished || ZelvadDisplayAds::IsFullscreenBusy()) return;
    // The world is stopped behind the panel: the frame's own step would be 0.
    modernRemaining = std::max(0.0f, modernRemaining - Time::unscaledDeltaTime());
    // The view takes a fraction, not seconds: after 2.5 s, 7.5 / 10 = 0.75.
    if (SettlementView* view = modernView.Get()) view->SetCountdown(modernRemaining / sCountdownSeconds);
    if (modernRemaining <= 0.0f) ModernFinish("autoskip", true);
}

void GameSceneContinuePanel::ModernContinue() {
    if (modernBusy || modernFinished) return;
    modernBusy = true;
    if (SettlementView* view = modernView.Get()) view->SetBusy(true);
    if (sFirstContinue()) {
        // Saved before the revive is handed over, so a crash in it cannot give a second one.
        setSFirstContinue(false);
        ModernFinish("noads", false);
        return;
    }
    // Shared with the ad's answer so that the catch below can cancel it: if the call throws after
    // registering the answer, a later one is ignored.
    auto used = std::make_shared<bool>(false);
    Ref<GameSceneContinuePanel> self = this;
    try {
        PlayContinueAd(used);
    } catch (...) {
        *used = true;
        // The answer may have come inside the call and destroyed or finished the panel, hence both
        // tests before touching it.
        if (self && !modernFinished) BackToIdle();
        throw;
    }
}

// Used by both layouts. The flag drops repeated answers, and the modernFinished test drops one
// that arrives after the panel was settled another way.
void GameSceneContinuePanel::PlayContinueAd(const std::shared_ptr<bool>& used) {
    Ref<GameSceneContinuePanel> self = this;
    GameManager::PlayRewardsVideoAds(continueAdTag(), [self, used](bool success) {
        if (*used) return;
        *used = true;
        GameSceneContinuePanel* panel = self.Get();
        if (!panel || panel->modernFinished) return;
        if (success)
            panel->ModernFinish("ads", false);
        else
            panel->BackToIdle();
    });
}

// Reached when the ad gives no revive. The countdown goes on from where it stopped: Update()
// resumes through modernBusy, the ring through its paused tween.
void GameSceneContinuePanel::BackToIdle() {
    modernBusy = false;
    if (SettlementView* view = modernView.Get()) view->SetBusy(false);
    if (!modernView)
        if (Image* ring = LegacyComponent<Image>("countDownValue")) Tweens::PlayTarget(*ring);
}

// Tests modernFinished but not modernBusy, because both continue methods set modernBusy before
// they call this; testing it would block the free revive.
void GameSceneContinuePanel::ModernFinish(const std::string& behavior, bool reset) {
    if (modernFinished) return;
    modernBusy = true;
    modernFinished = true;
    if (SettlementView* view = modernView.Get()) {
        view->SetBusy(true);
    } else {
        for (const char* name : {"continue", "nothanks"})
            if (CustomButton* button = LegacyComponent<CustomButton>(name)) button->setEnabled(false);
        // Without this the ring's tween would run on to its own "autoskip" call.
        if (Image* ring = LegacyComponent<Image>("countDownValue")) Tweens::KillTarget(*ring);
    }
    // Tracked while the panel still exists and before any scene change, for revives and declines
    // alike.
    if (onTrack) onTrack(behavior);
    if (reset) {
        // The panel stays up, blocked, until the lobby has loaded.
        GameManager::PlayInterstitialAd(interAdTag(), [] { GameScene::Enter(GameScene::SceneMode::normal); });
        return;
    }
    // Copied before Destroy(), as the member belongs to the panel. The behavior string is a
    // parameter, not a member, and so is still valid for the call.
    const Callback revive = onContinue;
    world().Destroy(&object());
    if (revive) revive(behavior);
}

void GameSceneContinuePanel::OnDestroy() {
    ZelvadDisplayAds::AbandonInterstitialIfLoading();
    GameManager::HideNativeAd(&transform());
}

// Gives null for an absent node, and callers test for it: a layout may lack any of these parts and
// still work with the rest.
SceneObject* GameSceneContinuePanel::Legacy(const char* name) {
    return mLegacyNodes.Find(object(), name);
}

template <class T> T* GameSceneContinuePanel::LegacyComponent(const char* name) {
    return mLegacyNodes.FindComponent<T>(object(), name);
}

// Runs inside OnCreate(), before Init(), so it prepares only what does not depend on the reward
// count or the cause of death.
void GameSceneContinuePanel::CreateLegacy() {
    ApplyTextKeys(object());
    if (Text* decline = LegacyComponent<Text>("nothanks")) {
        decline->setText(GameManager::GetText("@12005"));
        decline->transform().setLocalScale(Vec3::Zero());
    }
    // With the free revive there is no ad to announce: the icon goes and the label moves to x = 0,
    // keeping its height. The decline text stays at scale zero, since only the other branch grows
    // it.
    if (sFirstContinue()) {
        if (SceneObject* ad = Legacy("adsIcon")) ad->SetActive(false);
        if (auto* label = dynamic_cast<RectTransform*>(
                Legacy("continueText") ? &Legacy("continueText")->transform() : nullptr))
            label->setAnchoredPosition(Vec2(0, label->anchoredPosition().y));
    } else {
        if (SceneObject* button = Legacy("continue")) {
            CustomButton* custom = button->GetComponent<CustomButton>();
            if (!custom) custom = button->AddComponent<CustomButton>();
            custom->SetAdsTag(continueAdTag());
        }
        // The decline appears late: it starts growing after 2 s and reaches full size at 2.3 s.
        // OutBack overshoots slightly before settling at 1.
        if (SceneObject* decline = Legacy("nothanks"))
            Tweens::Scale(decline->transform(), Vec3::One(), sLegacyDeclineSeconds)
                .SetDelay(sLegacyDeclineDelay)
                .SetEase(Ease::OutBack)
                .SetUnscaledTime();
    }
}

void GameSceneContinuePanel::InitLegacy(int32_t coinRewardCount, bool beSlain) {
    // With nothing to collect the coin row is hidden and both buttons move up toward its place: a
    // continue button at y = -300 ends at -130. The offsets are added to the current position, so
    // this must run once per panel.
    if (coinRewardCount < 1) {
        if (SceneObject* row = Legacy("coinCollect")) row->SetActive(false);
        for (auto [name, rise] : {std::pair{"continue", 170.0f}, std::pair{"nothanks", 130.0f}})
            if (auto* rect =
                    dynamic_cast<RectTransform*>(Legacy(name) ? &Legacy(name)->transform() : nullptr))
                rect->setAnchoredPosition(rect->anchoredPosition() + Vec2(0, rise));
    } else if (Text* count = LegacyComponent<Text>("coinCount")) {
        count->setText(GameManager::KM(coinRewardCount));
    }
    for (auto [name, call] :
         {std::pair<const char*, std::function<void()>>{"continue", [this] { LegacyContinue(); }},
          std::pair<const char*, std::function<void()>>{"nothanks",
                                                        [this] { ModernFinish("nothanks", true); }}}) {
        SceneObject* node = Legacy(name);
        if (!node) continue;
        // The node's plain Button is switched off so that the CustomButton alone answers the tap.
        if (Button* own = node->GetComponent<Button>()) own->setEnabled(false);
        CustomButton* button = node->GetComponent<CustomButton>();
        if (!button) button = node->AddComponent<CustomButton>();
        button->onClick.Add(call);
    }
    if (Text* title = LegacyComponent<Text>("title"))
        title->setText(GameManager::GetText(beSlain ? "@25002" : "@12001"));
    if (Text* desc = LegacyComponent<Text>("desc"))
        desc->setText(GameManager::GetText(beSlain ? "@25003" : "@12007"));
    if (Text* label = LegacyComponent<Text>("continueText"))
        label->setText(GameManager::GetText(beSlain ? "@25004" : "@12004"));
    // This tween is the whole countdown here: linear, so the ring stands at 0.5 after 5 s, and its
    // completion declines for the player.
    if (Image* ring = LegacyComponent<Image>("countDownValue")) {
        ring->setFillAmount(1.0f);
        Tweens::Property(*ring, &Image::fillAmount, &Image::setFillAmount, 0.0f, sCountdownSeconds)
            .SetEase(Ease::Linear)
            .SetUnscaledTime()
            .OnComplete([this] { ModernFinish("autoskip", true); });  // killed with the ring
    }
}

// Counterpart of ModernContinue() for named nodes. The ring is paused rather than killed, so
// BackToIdle() can resume it if the ad fails.
void GameSceneContinuePanel::LegacyContinue() {
    if (modernBusy || modernFinished) return;
    modernBusy = true;
    if (Image* ring = LegacyComponent<Image>("countDownValue")) Tweens::PauseTarget(*ring);
    if (sFirstContinue()) {
        setSFirstContinue(false);
        ModernFinish("noads", false);
        return;
    }
    PlayContinueAd(std::make_shared<bool>(false));
}
