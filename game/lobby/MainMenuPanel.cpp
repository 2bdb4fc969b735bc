#include "game/lobby/MainMenuPanel.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"

const bool MainMenuPanel::sResetRegistered = HostStatics::Add([] { sActivePanel.Reset(); });

void MainMenuPanel::Initialize(RectTransform* coinCounter, RectTransform* gemCounter) {
    mCounters[0] = coinCounter;
    mCounters[1] = gemCounter;
    mBuilt = true;
    if (isActiveAndEnabled()) {
        sActivePanel = this;
        MainMenuWallet::SetActive(this);
    }
}

RectTransform* MainMenuPanel::Counter(size_t entry) const {
    if (!mBuilt) return nullptr;
    RectTransform* counter = mCounters[entry].Get();
    if (!counter) return nullptr;
    if (SceneObject* icon = QZUtils::FindObjectByName(&counter->object(), "Icon"))
        if (auto* iconRect = dynamic_cast<RectTransform*>(&icon->transform())) return iconRect;
    return counter;
}

RectTransform* MainMenuPanel::WalletCoin() {
    return Counter(0);
}

RectTransform* MainMenuPanel::WalletGem() {
    return Counter(1);
}

void MainMenuPanel::PlayWalletFly(bool coin, bool gem, std::optional<Vec2> screenOrigin) {
    if (coin)
        if (RectTransform* target = WalletCoin())
            GameManager::PlayFlyInto(target, sCoinFlyPath, screenOrigin);
    if (gem)
        if (RectTransform* target = WalletGem()) GameManager::PlayFlyInto(target, sGemFlyPath, screenOrigin);
}

void MainMenuPanel::OnEnable() {
    if (mBuilt) BecomeActive();
}

void MainMenuPanel::OnDisable() {
    StopBeingActive();
}

void MainMenuPanel::OnDestroy() {
    StopBeingActive();
}

void MainMenuPanel::BecomeActive() {
    sActivePanel = this;
    MainMenuWallet::SetActive(this);
    // TODO(lobby): refresh the coin, gem and flag texts here.
    GameManager::PlayQueuedMainMenuFly();
}

void MainMenuPanel::StopBeingActive() {
    if (sActivePanel != this) return;
    sActivePanel.Reset();
    MainMenuWallet::SetActive(nullptr);
}
