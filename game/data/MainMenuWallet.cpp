/*
 * Holds the active menu panel by handle and casts it to the wallet interface on each lookup.
 */
#include "game/data/MainMenuWallet.h"

#include "engine/core/Component.h"
#include "engine/core/HostStatics.h"

const bool MainMenuWallet::sResetRegistered = HostStatics::Add([] { sActive.Reset(); });

MainMenuWallet* MainMenuWallet::Active() {
    return dynamic_cast<MainMenuWallet*>(sActive.Get());
}

void MainMenuWallet::SetActive(const Component* panel) {
    sActive = panel;
}
