#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

class Component;
class RectTransform;

/// What the hub's wallet flies need of the lobby's main menu, which sits above the data layer:
/// its coin and gem counters and its wallet fly. The main menu registers itself while it is
/// the active panel; with none registered the flies do nothing.
class MainMenuWallet {
public:
    virtual ~MainMenuWallet() = default;

    /// The registered main menu; null when none is active.
    static MainMenuWallet* Active();
    /// `panel` must also derive from MainMenuWallet; null forgets the registered one.
    static void SetActive(const Component* panel);

    /// The coin counter's icon (or the counter); null while the menu is not built.
    virtual RectTransform* WalletCoin() = 0;
    virtual RectTransform* WalletGem() = 0;
    /// Coin and gem icons fly into their counters from the screen point, or the canvas centre.
    virtual void PlayWalletFly(bool coin, bool gem, std::optional<Vec2> screenOrigin) = 0;

private:
    static inline Ref<Component> sActive;
    static const bool sResetRegistered;
};
