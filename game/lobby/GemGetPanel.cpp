/*
 * Opens a popup that pays gems for a watched ad and settles each attempt once. Create builds the
 * host through GiftPanelView, adds the panel to it and hands the view one callback per button.
 * mBusy is set by the tap and cleared by Unlock if the popup stays open; mClosingFlag is never
 * cleared once set, and makes both button methods return at once.
 */
#include "game/lobby/GemGetPanel.h"

#include <exception>
#include <memory>

#include "engine/core/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/lobby/GiftPanelView.h"

void GemGetPanel::Create(Transform* parent, std::function<void()> onClose, const std::string& titleKey,
                         eAdsTag adTag) {
    SceneObject* host = GiftPanelView::CreateHost(GiftPanelView::Kind::AdReward, parent);
    GemGetPanel* panel = host->AddComponent<GemGetPanel>();
    if (onClose) panel->onClose.Add(std::move(onClose));
    panel->mTag = adTag;
    panel->mCount = adTag == eAdsTag::reward_gem_airdrop ? GameManager::airdropRewardCount()
                                                         : GameManager::getfreeGemRewardCount();
    GiftPanelView* view = host->GetComponentInChildren<GiftPanelView>(true);
    panel->mView = view;
    view->Initialize(
        GameManager::GetText(titleKey), "", GameManager::GetText("@3014"), true, panel->mCount,
        [panel] { panel->GetReward(); }, [panel] { panel->CloseOnce(); }, 0.0f, adTag);
}

void GemGetPanel::GetReward() {
    if (mBusy || mClosingFlag) return;
    mBusy = true;
    if (GiftPanelView* view = mView.Get()) view->SetBusy(true);
    // Shared by the callback and the outer catch: the first outcome sets it, so a repeated
    // callback cannot pay twice and one that arrives after a throw pays nothing.
    auto resolved = std::make_shared<bool>(false);
    Ref<GemGetPanel> self = this;
    // The amount and tag are taken now: a watched ad pays even when the popup went meanwhile
    // (a scene change during the ad), but then touches nothing else.
    const int count = mCount;
    const eAdsTag tag = mTag;
    try {
        GameManager::PlayRewardsVideoAds(mTag, [self, resolved, count, tag](bool success) {
            if (*resolved) return;
            *resolved = true;
            GemGetPanel* panel = self.Get();
            if (!panel) {
                if (success) GameManager::AddGem(count, std::string(AdsTagName(tag)));
                return;
            }
            if (panel->mClosingFlag) return;
            try {
                if (success) {
                    GameManager::AddGem(count, std::string(AdsTagName(tag)));
                    GiftPanelView* view = panel->mView.Get();
                    GameManager::FlyGemFrom(view ? view->RewardOrigin() : nullptr);
                    // Set before Close, so the check after the try block does not unlock a popup
                    // that is going away.
                    panel->mClosingFlag = true;
                    panel->Close();
                }
            } catch (...) {
                if (self && !panel->mClosingFlag) panel->Unlock();
                throw;
            }
            // Without success the popup stays open and can start another ad. self is tested again
            // because the calls above may have destroyed the panel.
            if (self && !panel->mClosingFlag) panel->Unlock();
        });
    } catch (...) {
        *resolved = true;
        if (self) Unlock();
        throw;
    }
}

void GemGetPanel::Unlock() {
    mBusy = false;
    if (GiftPanelView* view = mView.Get()) view->SetBusy(false);
}

void GemGetPanel::CloseOnce() {
    if (mBusy || mClosingFlag) return;
    mClosingFlag = true;
    Close();
}
