/*
 * Keeps the coin, gem and flag balances in Prefs and plays the icon flights that accompany
 * rewards. The add and reduce methods go through Change, which clamps, saves and then raises the
 * changed event; the analytics event follows with the balance read back. Flights meant for the
 * main menu wait in static fields until PlayQueuedMainMenuFly takes them and hands them to the
 * menu active a moment later. Other flights end in PlayUiFly when both ends lie on a canvas, and
 * in a particle effect otherwise.
 */
#include "game/data/GameManagerWallet.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/app/kit/ParticleSystemTarget.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "game/data/MainMenuWallet.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"

namespace {

constexpr int sFlyIcons = 8;
constexpr float sIconSize = 64.0f;     // canvas units
constexpr float sIconSpreadX = 24.0f;  // either way
constexpr float sIconSpreadY = 16.0f;
constexpr float sIconMoveSeconds = 0.55f;
// Icon i starts i * 0.04 s late, so the eighth starts at 0.28 s and lands at 0.83 s.
constexpr float sIconStagger = 0.04f;    // seconds between icons
constexpr float sIconFadeDelay = 0.45f;  // after the icon's start
constexpr float sIconFadeSeconds = 0.12f;
// Has to outlast the last icon, whose fade ends at 0.28 + 0.45 + 0.12 = 0.85 s; raise it if the
// count, stagger or durations grow beyond it.
constexpr float sIconLifetime = 2.0f;     // seconds
constexpr float sEffectLifetime = 2.0f;   // seconds
constexpr float sQueuedFlyDelay = 0.05f;  // real seconds

// Null without a main row or when that row has no constant row; callers must supply their own
// fallback.
const ConstantTemplate* Constant() {
    const auto& config = GameManager::config();
    return config && config->constant ? config->constant.get() : nullptr;
}

// Counts only until the coin key is first written. With an initial 100, adding 50 stores 150, and
// from then on the initial amount is no longer consulted.
int32_t DefaultInitialCoin() {
    const ConstantTemplate* constant = Constant();
    return constant ? constant->initialCoin : 0;
}

int32_t DefaultInitialGem() {
    const ConstantTemplate* constant = Constant();
    return constant ? constant->initialGem : 0;
}

// Only `text` is lowered, so `word` must be given in lower case to match.
bool Contains(const std::string& text, const char* word) {
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can yield for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

// An overlay canvas is drawn straight to the screen, so its conversions take no camera.
std::optional<CameraView> CameraOf(const Canvas& canvas) {
    if (canvas.renderMode() == RenderMode::ScreenSpaceOverlay) return std::nullopt;
    return canvas.eventCamera();
}

}  // namespace

// The queue is static and would outlive the host; clearing it keeps a flight queued in one host
// from playing in the next.
const bool GameManagerWallet::sResetRegistered = HostStatics::Add([] {
    sPendingCoinFly = false;
    sPendingGemFly = false;
    sHasPendingOrigin = false;
    sPendingFlyScreen = Vec2::Zero();
});

int32_t GameManagerWallet::Read(const char* key, int32_t defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}

int32_t GameManagerWallet::coin() {
    return Read(sCoinKey, DefaultInitialCoin());
}

int32_t GameManagerWallet::gem() {
    return Read(sGemKey, DefaultInitialGem());
}

int32_t GameManagerWallet::flag() {
    return Read(sFlagKey, 0);
}

// The balance has no floor at zero: taking 30 from 20 stores -10, so the caller checks beforehand
// whether the player can pay.
int32_t GameManagerWallet::Change(const char* key, int32_t defaultValue, int64_t delta,
                                  void (*raise)(int32_t)) {
    // In 64 bits and clamped: a wrapped sum would turn a huge gain into a huge debt.
    const int64_t sum = int64_t(Read(key, defaultValue)) + delta;
    // At a balance of 2,147,483,600, a gain of 100 stops at 2,147,483,647.
    const int32_t balance = int32_t(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    Prefs::SetInt(key, balance);
    Prefs::Save();
    // Raised after the write, so a listener that reads the balance sees the new one. If a listener
    // changes the wallet itself, the value returned below is already out of date.
    raise(balance);
    return balance;
}

void GameManagerWallet::AddCoin(int32_t count, const std::string& source) {
    Change(sCoinKey, DefaultInitialCoin(), count, [](int32_t v) { GameManager::onCoinChanged.Raise(v); });
    // The balance is read again rather than taken from Change, so it includes what listeners did.
    // `count` is the amount asked for, even if the clamp stored less.
    GameManager::TrackGetCoins("coin", source, count, coin());
}

void GameManagerWallet::AddGem(int32_t count, const std::string& source) {
    Change(sGemKey, DefaultInitialGem(), count, [](int32_t v) { GameManager::onGemChanged.Raise(v); });
    GameManager::TrackGetCoins("diamond", source, count, gem());
}

void GameManagerWallet::AddFlag(int32_t count, const std::string& source) {
    Change(sFlagKey, 0, count, [](int32_t v) { GameManager::onFlagChanged.Raise(v); });
    GameManager::TrackGetCoins("flag", source, count, flag());
}

void GameManagerWallet::ReduceCoin(int32_t count, const std::string& source) {
    // Widened before the minus sign, because the negated lowest int32 does not fit in 32 bits.
    Change(sCoinKey, DefaultInitialCoin(), -int64_t(count),
           [](int32_t v) { GameManager::onCoinChanged.Raise(v); });
    GameManager::TrackCostCoins("coin", source, count, coin());
}

void GameManagerWallet::ReduceGem(int32_t count, const std::string& source) {
    Change(sGemKey, DefaultInitialGem(), -int64_t(count),
           [](int32_t v) { GameManager::onGemChanged.Raise(v); });
    GameManager::TrackCostCoins("diamond", source, count, gem());
}

void GameManagerWallet::ReduceFlag(int32_t count, const std::string& source) {
    Change(sFlagKey, 0, -int64_t(count), [](int32_t v) { GameManager::onFlagChanged.Raise(v); });
    GameManager::TrackCostCoins("flag", source, count, flag());
}

int32_t GameManagerWallet::GetDefeatPlayerRewards(int32_t defeated) {
    const ConstantTemplate* constant = Constant();
    // Multiplied in 64 bits and clamped below; without the constant row the reward is 0.
    const int64_t coins = int64_t(defeated) * (constant ? constant->DefeatPlayerCoinReward : 0);
    return int32_t(
        std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t GameManagerWallet::GetRankRewards(int32_t rank) {
    // Rank 0 earns 100, rank 3 earns 85, and from rank 20 on it is 0. The comparison is in 64 bits
    // so that a huge rank cannot wrap; the 32-bit subtraction then runs only for ranks up to 20.
    // Ranks are expected from 0 up.
    return int64_t(rank) * 5 <= 100 ? 100 - 5 * rank : 0;
}

int32_t GameManagerWallet::GetRewards(int32_t defeated, int32_t rank) {
    const int64_t coins = int64_t(GetDefeatPlayerRewards(defeated)) + GetRankRewards(rank);
    // Only the upper end needs a cap: the first part is already within range and the rank part is
    // not negative. Three defeats at 20 coins with rank 3 give 60 + 85 = 145.
    return int32_t(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()));
}

// Requests add up: the flags are only ever set here, so a coin and a gem request made separately
// fly together. A later start replaces the earlier origin, while a null `begin` keeps it.
void GameManagerWallet::QueueMainMenuFly(bool coin, bool gem, const Transform* begin) {
    if (coin) sPendingCoinFly = true;
    if (gem) sPendingGemFly = true;
    if (!begin) return;
    const Canvas* canvas = begin->object().GetComponentInParent<Canvas>(true);
    if (!canvas) {
        Log::Warning(
            "[GameManager] the wallet fly's start \"{}\" is under no canvas; it keeps its last origin",
            begin->object().name());
        return;
    }
    const Canvas* root = canvas->rootCanvas();
    if (!root) root = canvas;
    // Kept as a screen point instead of a pointer, so the starting element may be gone by the time
    // the menu plays the flight.
    sPendingFlyScreen = RectTransformUtility::WorldToScreenPoint(CameraOf(*root), begin->position());
    sHasPendingOrigin = true;
}

void GameManagerWallet::PlayQueuedMainMenuFly() {
    // An origin queued without coin or gem stays stored for a later request.
    if (!sPendingCoinFly && !sPendingGemFly) return;
    const bool coin = sPendingCoinFly;
    const bool gem = sPendingGemFly;
    const std::optional<Vec2> origin =
        sHasPendingOrigin ? std::optional<Vec2>(sPendingFlyScreen) : std::nullopt;
    // Cleared before the delay, with the values copied above, so a request made while the timer
    // runs is queued afresh and not lost.
    sPendingCoinFly = false;
    sPendingGemFly = false;
    sHasPendingOrigin = false;
    // Real time: the lobby may open while the game is paused.
    Tweens::DelayedCall(sQueuedFlyDelay, [coin, gem, origin] {
        // The menu is looked up when the timer fires. If none is active by then the flight is
        // dropped, as the queue is already empty.
        if (MainMenuWallet* menu = MainMenuWallet::Active()) menu->PlayWalletFly(coin, gem, origin);
    }).SetUnscaledTime();
}

// Builds a temporary start element, because PlayUiFly takes transforms and not points. Without a
// screen origin the icons start from the canvas centre.
void GameManagerWallet::PlayFlyInto(RectTransform* end, const std::string& path,
                                    std::optional<Vec2> screenOrigin) {
    if (!end) return;
    SampleSound2D::PlayEffect(sFlySoundKey);
    Canvas* canvas = end->object().GetComponentInParent<Canvas>(true);
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    if (!root) root = canvas;
    SceneObject* origin = root->world().CreateObject("FlyOrigin");
    RectTransform& rect = origin->UseTransform<RectTransform>();
    rect.SetParent(&root->transform(), false);
    rect.setAnchorMin(Vec2(0.5f, 0.5f));
    rect.setAnchorMax(Vec2(0.5f, 0.5f));
    Vec2 local = Vec2::Zero();
    // A failed conversion falls back to the centre, whatever it may have left in `local`.
    if (screenOrigin && !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                            root->rectTransform(), *screenOrigin, CameraOf(*root), local))
        local = Vec2::Zero();
    rect.setAnchoredPosition(local);
    PlayUiFly(path, &rect, end, root);
    // Can go at once: PlayUiFly has turned both ends into plain coordinates and holds no pointer
    // to the origin.
    root->world().Destroy(origin);
}

// Takes the icon route only if both ends exist and lie under a canvas; a missing end or one in the
// scene leads to the particle effect.
void GameManagerWallet::PlayFlyEffect(const std::string& path, Transform* begin, Transform* end) {
    SampleSound2D::PlayEffect(sFlySoundKey);
    Canvas* beginCanvas = begin ? begin->object().GetComponentInParent<Canvas>(true) : nullptr;
    Canvas* endCanvas = end ? end->object().GetComponentInParent<Canvas>(true) : nullptr;
    if (beginCanvas && endCanvas) {
        Canvas* root = beginCanvas->rootCanvas();
        PlayUiFly(path, begin, end, root ? root : beginCanvas);
        return;
    }
    SceneObject* effect = nullptr;
    try {
        // Only std::invalid_argument is turned into a warning; any other exception reaches the
        // caller.
        effect = QZUtils::Instantiate(path);
    } catch (const std::invalid_argument& ex) {
        Log::Warning("[GameManager] {}; no reward fly", ex.what());
        return;
    }
    World& world = effect->world();
    // Scheduled before the target is looked for, so an effect that returns early below is still
    // removed.
    world.Destroy(effect, sEffectLifetime);
    ParticleSystemTarget* target = effect->GetComponentInChildren<ParticleSystemTarget>(true);
    if (!target) {
        Log::Warning("[GameManager] effect \"{}\" has no ParticleSystemTarget; its particles do not fly",
                     path);
        return;
    }
    // Without a start the effect stays where its template places it.
    if (begin) effect->transform().setPosition(begin->position());
    target->Target = end;
}

void GameManagerWallet::FlyCoinFrom(Transform* begin) {
    MainMenuWallet* menu = MainMenuWallet::Active();
    // With no active menu or no coin element, PlayFlyEffect is not reached and the sound stays
    // silent too.
    if (RectTransform* target = menu ? menu->WalletCoin() : nullptr)
        PlayFlyEffect("Effect/gold/gold", begin, target);
}

void GameManagerWallet::FlyGemFrom(Transform* begin) {
    MainMenuWallet* menu = MainMenuWallet::Active();
    if (RectTransform* target = menu ? menu->WalletGem() : nullptr)
        PlayFlyEffect("Effect/gold/gem", begin, target);
}

void GameManagerWallet::PlayUiFly(const std::string& path, Transform* begin, Transform* end, Canvas* canvas) {
    if (!canvas) return;
    // The path's words choose the icon, gem being tested first: "Effect/gold/gem" gives the
    // diamond, and "Effect/gold/gold", having neither word, gives the coin.
    const bool isGem = Contains(path, "gem");
    const char* name = isGem ? "game_diamond" : Contains(path, "flag") ? "game_flag" : "game_coin1";
    SpriteHandle icon = UiAtlas::GetSprite(name);
    // The fallback tells only gems from the rest, so a flag flight without its sprite shows a
    // coin.
    if (!icon) icon = UiAtlas::GetSprite(isGem ? "sign_diamond" : "game_coin");

    // Both ends are converted once, before the loop; a target that moves during the flight is not
    // followed.
    const Vec3 from = ParticleSystemTarget::UiToCanvas(begin, canvas);
    const Vec3 to = ParticleSystemTarget::UiToCanvas(end, canvas);
    World& world = canvas->world();
    Random& random = Random::Global();
    for (int i = 0; i < sFlyIcons; ++i) {
        SceneObject* fly = world.CreateObject("RewardFly");
        RectTransform& rect = fly->UseTransform<RectTransform>();
        rect.SetParent(&canvas->transform(), false);
        rect.SetAsLastSibling();
        rect.setAnchorMin(Vec2(0.5f, 0.5f));
        rect.setAnchorMax(Vec2(0.5f, 0.5f));
        rect.setSizeDelta(Vec2(sIconSize, sIconSize));
        // Only the start is scattered: with from.x at 100 the icons begin between 76 and 124, and
        // they converge on the same end point.
        rect.setAnchoredPosition(Vec2(from.x + random.Range(-sIconSpreadX, sIconSpreadX),
                                      from.y + random.Range(-sIconSpreadY, sIconSpreadY)));
        Image* image = fly->AddComponent<Image>();
        image->setSprite(icon);
        // Keeps the flying icons from catching taps meant for the interface below them.
        image->setRaycastTarget(false);

        const float delay = float(i) * sIconStagger;
        // The lambdas run long after this iteration, so they copy the pointer instead of capturing
        // the local reference.
        RectTransform* moving = &rect;
        Tweens::To<Vec2>([moving] { return moving->anchoredPosition(); },
                         [moving](Vec2 p) { moving->setAnchoredPosition(p); }, Vec2(to.x, to.y),
                         sIconMoveSeconds)
            .SetTarget(moving)
            .SetDelay(delay)
            .SetEase(Ease::InQuad)
            .SetUnscaledTime();
        Tweens::To<float>([image] { return image->color().a; },
                          [image](float a) {
                              // The colour is read afresh at each step and only its alpha
                              // replaced, so the fade leaves the tint alone.
                              Color c = image->color();
                              c.a = a;
                              image->setColor(c);
                          },
                          0.0f, sIconFadeSeconds)
            .SetTarget(image)
            .SetDelay(delay + sIconFadeDelay)
            .SetUnscaledTime();
        world.Destroy(fly, sIconLifetime);
    }
}
