/*
 * Opens a gift popup, pays its coins or gems once and closes it after a short wait. Create builds
 * the host, puts a RewardBox on it and gives the layout's view two callbacks that both end in
 * Claim. For the once-only tags two guards work together: sActive keeps a second popup from
 * opening beside a live one, and a saved flag in GameManager keeps the gift from being paid again
 * later.
 */
#include "game/lobby/RewardBox.h"

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/lobby/GiftPanelView.h"

// The map is static and would outlive the host whose popups it refers to, so its clearing is
// registered here during static initialization.
const bool RewardBox::sResetRegistered = HostStatics::Add([] { sActive.clear(); });

RewardBox* RewardBox::Create(RewardType type, int count, const std::string& titleKey,
                             const std::string& descriptionKey, const std::string& tag) {
    // An entry whose Ref has gone empty counts as no popup: a new one is built and takes over the
    // entry further down.
    if (IsOnceOnly(tag)) {
        const auto open = sActive.find(tag);
        if (open != sActive.end() && open->second) return open->second.Get();
    }
    const GiftPanelView::Kind kind = tag == "fb"        ? GiftPanelView::Kind::Fans
                                     : tag == "adtrack" ? GiftPanelView::Kind::TrackingReward
                                                        : GiftPanelView::Kind::Reward;
    Canvas* root = QZUtils::RootCanvas();
    SceneObject* host = GiftPanelView::CreateHost(kind, root ? &root->transform() : nullptr);
    RewardBox* box = host->AddComponent<RewardBox>();
    GiftPanelView* view = host->GetComponentInChildren<GiftPanelView>(true);
    box->mView = view;
    box->mType = type;
    box->mCount = count;
    box->mTag = tag;
    if (IsOnceOnly(tag)) sActive[tag] = box;
    const std::string description =
        descriptionKey.empty() ? std::string() : GameManager::GetText(descriptionKey);
    view->Initialize(
        GameManager::GetText(titleKey), description, GameManager::GetText("@3014"), type == RewardType::gem,
        count, [box] { box->Claim(); }, [box] { box->Claim(); }, 0.0f, eAdsTag::none);
    return box;
}

bool RewardBox::AlreadyTaken(const std::string& tag) {
    if (tag == "fb") return GameManager::facebookFansRewardGetted();
    if (tag == "adtrack") return GameManager::attGiftpackRewardsGetted();
    return false;
}

void RewardBox::Claim() {
    // Set before any other work, so pressing both buttons, or one of them again during the wait,
    // pays a single time.
    if (mClaimed) return;
    mClaimed = true;
    GiftPanelView* view = mView.Get();
    if (view) view->SetBusy(true);
    // The flag may have been set since this popup opened; then nothing is paid and the popup only
    // closes.
    if (AlreadyTaken(mTag)) {
        StartRoutine(CloseAfterWait());
        return;
    }
    // The flag goes first, so a failure while paying can never let the gift be taken again.
    if (mTag == "fb") GameManager::setFacebookFansRewardGetted(true);
    if (mTag == "adtrack") GameManager::setAttGiftpackRewardsGetted(true);
    if (mType == RewardType::gem)
        GameManager::AddGem(mCount, mTag);
    else
        GameManager::AddCoin(mCount, mTag);
    // Started before the flying effect, so closing does not depend on that effect succeeding.
    StartRoutine(CloseAfterWait());
    Transform* origin = view ? view->RewardOrigin() : nullptr;
    if (mType == RewardType::gem)
        GameManager::FlyGemFrom(origin);
    else
        GameManager::FlyCoinFrom(origin);
}

Routine RewardBox::CloseAfterWait() {
    co_await WaitRealSeconds(sCloseWaitSeconds);
    Close();
}

void RewardBox::OnDestroy() {
    const auto registered = sActive.find(mTag);
    // The entry may by now belong to a newer popup of the same tag, so a popup removes only its
    // own.
    if (registered != sActive.end() && registered->second.Get() == this) sActive.erase(registered);
}
