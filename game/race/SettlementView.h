#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/NativeAdSpaceReceiver.h"
#include "game/data/eAdsTag.h"

class ObjectTemplate;
class Text;

/// The holder asset at "UI/SettlementResources" naming the three end-of-run layouts:
/// {"coinPrefab": path, "diamondPrefab": path, "defeatPrefab": path}.
class SettlementResources {
public:
    static constexpr const char* sPath = "UI/SettlementResources";

    /// Null when the holder is missing or is not an object.
    static std::unique_ptr<SettlementResources> Load();

    // Null when the member is missing or its template does not load.
    std::shared_ptr<ObjectTemplate> coinPrefab;
    std::shared_ptr<ObjectTemplate> diamondPrefab;
    std::shared_ptr<ObjectTemplate> defeatPrefab;
};

/// The view under the end-of-run popups of a normal run: the race result (Coin), the gem
/// result (Diamond) and the revive offer (Defeat). It fills the layout's texts, binds the action
/// button and the decline, keeps the wallet bar at the top edge and up to date, and fits the
/// popup into the safe area above a native ad. It pays nothing and starts no ad: its panel does.
/// Its only clock is unscaled time, since the world stops behind it.
class SettlementView final : public Component, public NativeAdSpaceReceiver {
public:
    enum class Kind { Coin = 0, Diamond = 1, Defeat = 2 };

    static constexpr float sDesignWidth = 1080.0f;  // interface units
    static constexpr float sDesignHeight = 1920.0f;
    static constexpr float sMaxNativeShare = 0.35f;  // of the safe area's height

    static std::string KindName(Kind kind);

    /// A layout node the kind cannot do without: its path and the component it must carry
    /// ("Text", "Image", or "Graphic" for either; empty: any node).
    struct RequiredNode {
        const char* path;
        const char* component;
    };
    static std::span<const RequiredNode> RequiredNodes(Kind kind);

    /// A stretched host "<Kind>SettlementHost" under `parent` with the kind's layout and the view
    /// on it; the caller adds its panel to the host. Throws InvalidOperation for a missing holder
    /// or layout.
    static SceneObject* CreateHost(Transform* parent, Kind kind);

    /// A Coin or Diamond view: `ad` runs on a tap of the claim, `normal` on a tap of the decline,
    /// which shows `delay` seconds of real time from now.
    void InitializeReward(int32_t count, int32_t multiple, eAdsTag tag, float delay, std::function<void()> ad,
                          std::function<void()> normal);
    /// The rank and kill rows of a Coin view; nothing on other kinds or without the rows.
    void ShowRaceRewards(int32_t rank, int32_t defeated);
    /// A Defeat view. A free revive (`first`) carries no ad and never shows the decline;
    /// `coins` is not shown.
    void InitializeDefeat(bool beSlain, bool first, int32_t coins, eAdsTag tag, std::function<void()> revive,
                          std::function<void()> decline);
    /// The ring's fill, clamped to 0..1.
    void SetCountdown(float value);
    /// Busy blocks both buttons; before set-up only the flag is kept.
    void SetBusy(bool value);
    /// Keeps `pixels` (at least 0) free below the popup; refits at once once set up.
    void ReserveNativeAdSpace(float pixels) override;

    // Where reward flights start and end; null before set-up or when the layout has none.
    Transform* RewardOrigin() const { return action ? &action->transform() : nullptr; }
    Transform* CoinOrigin() const;
    Transform* CollectedOrigin() const;
    Transform* CurrencyOrigin() const;

    /// The node at a layout path, "CurrencyBar/..." below the moved bar first; null when missing.
    /// Paths go child by child: the layouts reuse names such as "AmountText".
    Transform* Resolve(std::string_view path) const;
    /// That component at `path`; throws InvalidOperation "<Kind> settlement missing <path>".
    template <class T> T* At(std::string_view path) const {
        if (Transform* node = Resolve(path))
            if (T* found = node->object().GetComponent<T>()) return found;
        throw InvalidOperation(KindName(kind) + " settlement missing " + std::string(path));
    }

    void LateUpdate(float dt) override;

    Kind kind = Kind::Coin;
    Ref<RectTransform> design;
    Ref<RectTransform> currencyBar;  // moved to the host; empty when the bar is not at the top edge
    Ref<CustomButton> action;
    Ref<CustomButton> skip;
    bool initialized = false;
    bool busy = false;
    float skipAt = 0.0f;                  // unscaled seconds
    float nativeAdReservedPixels = 0.0f;  // screen pixels, never negative

private:
    void Prepare();
    void SetText(std::string_view path, const std::string& value);
    CustomButton* Bind(std::string_view path, std::function<void()> callback);
    void LayoutCollectedRow(const std::string& displayPath, const std::string& iconName);
    void FinishSetup(std::function<void()> decline, float delay);
    void Refresh();
    void Fit();
};
