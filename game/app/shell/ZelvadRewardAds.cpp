/*
 * Runs one rewarded video at a time, from SDK start-up to the caller's callback. Show() checks
 * that a video is possible, takes the full-screen turn and creates a Session, which
 * RequestRoutine() carries through initialization and loading. The SDK reports back to that
 * Session as its listener, and the request ends in Finish(), which frees the turn and tells the
 * caller whether the reward was earned. Session and routine first check that they still belong to
 * mCurrent, so late answers of an ended request change nothing. Initialization attempts are
 * numbered for the same reason.
 */
#include "game/app/shell/ZelvadRewardAds.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/app/shell/ZelvadAnalytics.h"
#include "game/app/shell/ZelvadConfigReader.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "platform/common/Platform.h"

namespace {
bool Blank(const std::string& text) {
    // Empty text counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter matters for UTF-8 text: isspace() is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// Related tags share a placement, such as the four trial and change tags. A tag without one gives
// 0, which Show() refuses.
int64_t ZelvadRewardAds::Config::RewardSlot(eAdsTag tag) const {
    switch (tag) {
    case eAdsTag::reward_game_continue:
        return rewardNormalReviveSpaceId;
    case eAdsTag::reward_game_result_getfree:
    case eAdsTag::reward_game_bonus_result_getfree:
        return rewardResultMultiplierSpaceId;
    case eAdsTag::reward_shop_motor:
    case eAdsTag::reward_shop_weapon:
        return rewardShopUnlockSpaceId;
    case eAdsTag::reward_trial_motor:
    case eAdsTag::reward_trial_weapon:
    case eAdsTag::reward_change_motor:
    case eAdsTag::reward_change_weapon:
        return rewardEquipmentPopupSpaceId;
    case eAdsTag::reward_gem_getfree:
        return rewardFreeGemSpaceId;
    case eAdsTag::reward_gem_airdrop:
        return rewardAirdropSpaceId;
    case eAdsTag::reward_signin_getfree:
        return rewardSigninSpaceId;
    case eAdsTag::reward_complete_task:
    case eAdsTag::reward_refresh_task:
        return rewardTaskSpaceId;
    case eAdsTag::reward_shop_weapon_upgrade:
    case eAdsTag::reward_shop_motor_upgrade:
        return rewardShopUpgradeSpaceId;
    case eAdsTag::reward_home_weapon_upgrade:
    case eAdsTag::reward_home_motor_upgrade:
        return rewardHomeUpgradeSpaceId;
    case eAdsTag::reward_challenge_continue:
        return rewardChallengeReviveSpaceId;
    default:
        return 0;
    }
}

bool ZelvadRewardAds::Config::Valid() const {
    return mediaId > 0 && !Blank(mediaName) && !Blank(mediaKey.Reveal());
}

// The controller.

const bool ZelvadRewardAds::sResetRegistered = HostStatics::Add([] {
    sInstance.Reset();
    sLastMessage.reset();
});

void ZelvadRewardAds::OnCreate() {
    (void)sResetRegistered;
    // Only the first component becomes the instance. Another one keeps mIsInstance false, so its
    // OnDestroy() leaves the running instance alone.
    if (!sInstance) {
        sInstance = this;
        mIsInstance = true;
    }
}

AdMediationSdk& ZelvadRewardAds::sdk() {
    return Platform::Of(world()).ads();
}

double ZelvadRewardAds::realNow() const {
    return world().clock().realtimeSinceStartup();
}

void ZelvadRewardAds::EnableAfterStartup() {
    // The configuration is read only when the controller is created; a later call just allows
    // videos again and retries the initialization.
    if (!Instance()) {
        World& world = World::Current();
        SceneObject* object = world.CreateObject("ZelvadRewardAds");
        world.KeepAcrossLoads(object);
        ZelvadRewardAds* self = object->AddComponent<ZelvadRewardAds>();
        if (const std::optional<std::string> text = ZelvadConfigReader::LoadText(world)) {
            auto read = ZelvadConfigReader::Reward(*text);
            // Unreadable counts as missing: no credentials, so every video reports the
            // configuration incomplete and start-up goes on.
            if (read.record)
                self->mConfig = std::move(*read.record);
            else
                Log::Warning("[Zelvad] Invalid configuration: {}", read.error);
        }
    }
    if (ZelvadRewardAds* self = Instance()) {
        self->mAllowed = true;
        self->Initialize();
    }
}

// Does not ask whether the SDK is initialized: RequestRoutine() starts that itself and waits for
// it.
bool ZelvadRewardAds::IsAvailable() {
    ZelvadRewardAds* self = Instance();
    return self && self->mAllowed && self->Valid() && !self->mCurrent &&
           !ZelvadDisplayAds::IsFullscreenBusy();
}

void ZelvadRewardAds::Initialize() {
    // Makes repeated calls cheap: start-up, EnsureInitialized() and each request call this, and
    // only one attempt runs at a time.
    if (!mAllowed || !Valid() || mInitializing || sdk().IsInitialized()) return;
    // Set before the SDK is called, so that an answer arriving inside that call clears it and is
    // not overwritten.
    mInitializing = true;
    mInitializationStartedAt = realNow();
    // The callbacks carry this number. If attempt 1 is given up, the counter goes to 2 and the
    // next start is attempt 3, so a late answer for 1 matches nothing.
    const int attempt = ++mInitAttempt;
    Log::Info("[Zelvad] SDK initialization start attempt={}", attempt);
    AdMediationConfig config;
    config.mediaId = mConfig->mediaId;
    config.mediaName = mConfig->mediaName;
    config.mediaKey = mConfig->mediaKey;
    config.debug = mConfig->debug;
    const Ref<ZelvadRewardAds> self(this);
    try {
        sdk().Initialize(
            config,
            [self, attempt](const AdInitResult& result) {
                if (ZelvadRewardAds* ads = self.Get()) ads->OnInitSuccess(attempt, result);
            },
            [self, attempt](const std::optional<AdError>& error) {
                if (ZelvadRewardAds* ads = self.Get()) ads->OnInitFailure(attempt, error);
            });
    } catch (const std::exception& e) {
        mInitializing = false;
        Log::Warning("[Zelvad] Initialization exception: {}", DemangledTypeName(typeid(e)));
        // Ends a waiting request now instead of letting it sit out the whole initialization wait.
        if (mCurrent) Finish("广告初始化失败，请稍后重试。");
    }
}

void ZelvadRewardAds::OnInitSuccess(int attempt, const AdInitResult& result) {
    if (attempt != mInitAttempt) return;  // given up already
    // A waiting request is not told from here: RequestRoutine() polls the SDK every frame and goes
    // on by itself.
    mInitializing = false;
    const double elapsed = realNow() - mInitializationStartedAt;
    if (result.success)
        Log::Info("[Zelvad] SDK initialization success elapsed={:F2}s", elapsed);
    else
        Log::Warning("[Zelvad] SDK initialization returned unsuccessful result elapsed={:F2}s", elapsed);
}

void ZelvadRewardAds::OnInitFailure(int attempt, const std::optional<AdError>& error) {
    if (attempt != mInitAttempt) return;
    mInitializing = false;
    Log::Warning("[Zelvad] SDK initialization failed elapsed={:F2}s code={}",
                 realNow() - mInitializationStartedAt, error ? error->code : std::string("unknown"));
    if (mCurrent) Finish("广告初始化失败，请稍后重试。");
}

void ZelvadRewardAds::GiveUpInitialization() {
    // A later answer of the given-up attempt no longer matches and is ignored.
    mInitializing = false;
    ++mInitAttempt;
}

void ZelvadRewardAds::EnsureInitialized() {
    ZelvadRewardAds* self = Instance();
    if (!self) return;
    // An attempt still within its wait is left running, as Initialize() returns while one is in
    // progress. Only an overdue one is replaced.
    if (self->mInitializing && self->realNow() - self->mInitializationStartedAt > sInitWaitSeconds)
        self->GiveUpInitialization();
    self->Initialize();
}

// Each refusal calls completed(false) before this returns; an accepted request answers later
// through Finish(). The message is stored before the callback runs, so the callback can already
// read it.
void ZelvadRewardAds::Show(eAdsTag tag, std::function<void(bool)> completed) {
    sLastMessage.reset();
    ZelvadRewardAds* self = Instance();
    auto fail = [&completed](const char* text) {
        sLastMessage = text;
        if (completed) completed(false);
    };
    if (!IsAvailable()) {
        fail(self && !self->Valid() ? "广告配置尚未完成，请稍后再试。" : "广告暂不可用，请稍后再试。");
        return;
    }
    const int64_t slot = self->mConfig->RewardSlot(tag);
    if (slot < 1) {
        Log::Warning("[Zelvad] Unmapped rewarded placement: {}", AdsTagName(tag));
        fail("该广告入口尚未配置，请稍后再试。");
        return;
    }
    // Comes after the placement check, so an unmapped tag never takes the full-screen turn. From
    // here on the turn is given back by Finish().
    if (!ZelvadDisplayAds::BeginRewarded()) {
        fail("广告正在展示，请稍后再试。");
        return;
    }
    GameManager::RememberLastAdsTag(tag);
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_button_click, tag, std::string(), 0);
    auto session = std::make_shared<Session>();
    session->owner = self;
    session->completed = std::move(completed);
    session->tag = tag;
    session->slot = slot;
    // Must be set before the routine starts, because RequestRoutine() stops as soon as its session
    // is not the current one.
    self->mCurrent = session;
    self->StartRoutine(self->RequestRoutine(session));
}

bool ZelvadRewardAds::IsCurrent(const std::weak_ptr<Session>& session) const {
    const std::shared_ptr<Session> s = session.lock();
    // The null test matters: an expired session would otherwise equal an empty mCurrent.
    return s && s == mCurrent;
}

Routine ZelvadRewardAds::RequestRoutine(std::weak_ptr<Session> session) {
    // Real time throughout: the game may sit at time scale 0 meanwhile.
    Initialize();
    double deadline = realNow() + sInitWaitSeconds;
    while (IsCurrent(session) && !sdk().IsInitialized() && realNow() < deadline)
        co_await NextFrame();
    // The wait also ends when the request was finished meanwhile, for instance by a failed
    // initialization; its caller has been answered then.
    if (!IsCurrent(session)) co_return;
    if (!sdk().IsInitialized()) {
        // Disowns the slow attempt, so the next request can start a new one.
        GiveUpInitialization();
        Finish("广告初始化超时，请稍后重试。");
        co_return;
    }
    // Cannot be null here, since mCurrent still holds the session. The strong reference keeps
    // s->shown readable through the wait below, even after Finish().
    const std::shared_ptr<Session> s = session.lock();
    RewardedRequest request;
    request.spaceId = s->slot;
    request.userId = InstallId();
    request.rewardName = "游戏奖励";
    request.rewardAmount = 1;
    request.extra1 = std::string(AdsTagName(s->tag));
    Log::Info("[Zelvad] Reward request tag={} slot={}", request.extra1, request.spaceId);
    try {
        sdk().LoadAndShowRewarded(request, s);
    } catch (const std::exception& e) {
        Log::Warning("[Zelvad] Show exception: {}", DemangledTypeName(typeid(e)));
        Finish("广告加载失败，请稍后重试。");
        co_return;
    }
    // A fresh limit for loading only; the length of the video does not count against it.
    deadline = realNow() + sShowWaitSeconds;
    while (IsCurrent(session) && !s->shown && realNow() < deadline)
        co_await NextFrame();
    // Once shown, the listener finishes the request.
    if (IsCurrent(session) && !s->shown) Finish("广告加载超时，请稍后重试。");
}

// The single way out for success, failure and time-out. Clearing mCurrent first makes a second
// call, or a late listener event, do nothing.
void ZelvadRewardAds::Finish(const std::string& failure) {
    if (!mCurrent) return;
    const std::shared_ptr<Session> s = std::move(mCurrent);  // kept alive to the end of this call
    mCurrent.reset();
    Log::Info("[Zelvad] Reward finished tag={} slot={} shown={} earned={}", AdsTagName(s->tag), s->slot,
              s->shown, s->earned);
    ZelvadDisplayAds::RewardedFinished(s->shown);
    // An end event is sent only when the show event was, so the two stay paired. A request that
    // never showed reports neither.
    if (s->trackedShow) {
        if (s->earned) {
            ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, s->tag, "success", s->lastSdkCode);
            ZelvadAnalytics::RecordRewardSuccess();
        } else {
            ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, s->tag, "interrupt", s->lastSdkCode);
        }
    }
    if (s->earned)
        sLastMessage.reset();
    else
        sLastMessage = failure;
    // Last: the caller may start the next video from here.
    if (s->completed) s->completed(s->earned);
}

// Created on first use and saved at once, so later requests and later starts of the game send the
// same id.
std::string ZelvadRewardAds::InstallId() {
    std::string id = Prefs::GetString(sInstallIdKey);
    if (id.empty()) {
        id = Random::Global().NewGuid(false);
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        Prefs::SetString(sInstallIdKey, id);
        Prefs::Save();
    }
    return id;
}

void ZelvadRewardAds::OnDestroy() {
    if (!mIsInstance) return;
    // Withdrawn before Finish(), so a callback that asks for another video from there is turned
    // down by IsAvailable().
    mAllowed = false;
    if (mCurrent) Finish("广告已结束，请重试。");
    sInstance.Reset();
    mIsInstance = false;
}

// Listener events carry no token, so the session's own address tells whether it is still the
// running request.
bool ZelvadRewardAds::Session::IsCurrent() const {
    const ZelvadRewardAds* ads = owner.Get();
    return ads && ads->mCurrent.get() == this;
}

void ZelvadRewardAds::Session::OnShown() {
    if (!IsCurrent()) return;
    Log::Info("[Zelvad] Reward shown tag={} slot={}", AdsTagName(tag), slot);
    // Ends the loading wait in RequestRoutine(); from now on a close or an error finishes the
    // request.
    shown = true;
    trackedShow = true;
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show, tag, std::string(), 0);
    ZelvadDisplayAds::RewardedShown();
}

void ZelvadRewardAds::Session::OnClicked() {
    if (!IsCurrent()) return;
    Log::Info("[Zelvad] Reward clicked tag={} slot={}", AdsTagName(tag), slot);
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_click, tag, std::string(), 0);
}

void ZelvadRewardAds::Session::OnRewardVerified(const std::optional<RewardVerifyData>& data) {
    // Only noted here; the caller is paid by Finish(). Once set it stays, so an error after the
    // verification still reports the reward as earned.
    if (IsCurrent() && data && data->verified) earned = true;
}

void ZelvadRewardAds::Session::OnClosed() {
    // A verification after the close pays nothing: the close ends the request at once.
    if (IsCurrent()) owner->Finish("未获得奖励验证，本次未发放奖励。");
}

void ZelvadRewardAds::Session::OnError(const std::optional<AdError>& error) {
    if (!IsCurrent()) return;
    int code = 0;
    if (error) {
        const std::string& text = error->code;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
        // The whole text must be a number: "305" gives 305, while "12x" stops early and gives 0,
        // as do empty text and a value too large for an int.
        if (ec != std::errc() || end != text.data() + text.size()) code = 0;
    }
    lastSdkCode = code;
    owner->Finish("广告加载或播放失败，请稍后重试。");
}
