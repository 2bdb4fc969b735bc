#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"

class Canvas;
class RectTransform;
class Transform;

/// The wallet: coins, gems and challenge flags in the preference store, read afresh on every
/// call. Every change stores and saves the balance, raises the currency's change event and then
/// tracks the gain or cost. Balances are 32-bit; a sum past either end stops at that end. Also
/// the race's coin rewards and the reward icons that fly into the lobby's wallet counters.
/// Static only; reached as GameManager::AddCoin. Main thread only.
class GameManagerWallet {
public:
    GameManagerWallet() = delete;

    static constexpr const char* sCoinKey = "coin";
    static constexpr const char* sGemKey = "gem";
    static constexpr const char* sFlagKey = "flag";

    /// The balance; until the first write, the main row's initial amount (0 without one).
    static int32_t coin();
    static int32_t gem();
    static int32_t flag();

    /// `source` names where the change comes from (the tracked `method`). Reduce never refuses:
    /// callers check the balance first.
    static void AddCoin(int32_t count, const std::string& source);
    static void AddGem(int32_t count, const std::string& source);
    static void AddFlag(int32_t count, const std::string& source);
    static void ReduceCoin(int32_t count, const std::string& source);
    static void ReduceGem(int32_t count, const std::string& source);
    static void ReduceFlag(int32_t count, const std::string& source);

    /// Coins for `defeated` riders knocked off.
    static int32_t GetDefeatPlayerRewards(int32_t defeated);
    /// Coins for a 0-based finishing rank: 100 less 5 per place, none from rank 20 on.
    static int32_t GetRankRewards(int32_t rank);
    static int32_t GetRewards(int32_t defeated, int32_t rank);

    /// Remembers a wallet fly for when the lobby's main menu is shown again, from `begin`'s place
    /// on screen (the last one given wins).
    static void QueueMainMenuFly(bool coin, bool gem, const Transform* begin);
    /// Plays the queued fly into the active main menu 0.05 s of real time later; nothing is
    /// queued afterwards, and without an active menu then the fly is dropped.
    static void PlayQueuedMainMenuFly();

    /// Icons fly from the screen point (or the canvas centre) into `end` with the click sound.
    static void PlayFlyInto(RectTransform* end, const std::string& path, std::optional<Vec2> screenOrigin);
    /// Icons fly between two interface nodes; otherwise the effect at `path` flies its particles
    /// from `begin` into `end`.
    static void PlayFlyEffect(const std::string& path, Transform* begin, Transform* end);
    /// Into the active main menu's coin or gem counter; nothing without one.
    static void FlyCoinFrom(Transform* begin);
    static void FlyGemFrom(Transform* begin);
    /// Eight reward icons from `begin` to `end` on `canvas`; the icon follows the path's wording
    /// ("gem", else "flag", else coins; case ignored).
    static void PlayUiFly(const std::string& path, Transform* begin, Transform* end, Canvas* canvas);

    static constexpr const char* sFlySoundKey = "1010";

private:
    static int32_t Read(const char* key, int32_t defaultValue);
    static int32_t Change(const char* key, int32_t defaultValue, int64_t delta, void (*raise)(int32_t));

    // The queued lobby fly, in memory only.
    static inline bool sPendingCoinFly = false;
    static inline bool sPendingGemFly = false;
    static inline bool sHasPendingOrigin = false;
    static inline Vec2 sPendingFlyScreen;  // screen pixels
    static const bool sResetRegistered;
};
