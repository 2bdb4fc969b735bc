#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MainMenuWallet.h"

/// The lobby's main menu. While it is built and enabled it is the active panel: the hub's
/// wallet flies land in its coin and gem counters, and each time it is enabled it plays the
/// fly the hub queued meanwhile.
// TODO(lobby): the menu itself (wallet texts, upgrade cards, buttons, alert icons); for now
// Initialize only records the two counters and marks the panel built.
class MainMenuPanel : public Component, public MainMenuWallet {
public:
    /// The built and enabled main menu; null otherwise.
    static MainMenuPanel* activePanel() { return sActivePanel.Get(); }

    /// The currency counters, coin (entry 0) and gem (entry 1); either may be missing.
    void Initialize(RectTransform* coinCounter, RectTransform* gemCounter);
    bool built() const { return mBuilt; }

    RectTransform* WalletCoin() override;
    RectTransform* WalletGem() override;
    void PlayWalletFly(bool coin, bool gem, std::optional<Vec2> screenOrigin) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr const char* sCoinFlyPath = "Effect/gold/gold";
    static constexpr const char* sGemFlyPath = "Effect/gold/gem";

    RectTransform* Counter(size_t entry) const;
    void BecomeActive();
    void StopBeingActive();

    Ref<RectTransform> mCounters[2];
    bool mBuilt = false;

    static inline Ref<MainMenuPanel> sActivePanel;
    static const bool sResetRegistered;
};
