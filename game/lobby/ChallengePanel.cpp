#include "game/lobby/ChallengePanel.h"

#include <algorithm>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "game/app/kit/Tips.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/lobby/ChallengePopupResources.h"
#include "game/race/GameScene.h"

namespace {

constexpr int sGrandPrizeRow = 8;

const ActivityChallengeRewardTemplate& RewardRow(const ActivityChallengeTemplate& challenge, int index) {
    const auto& rows = challenge.rewardsList;
    if (size_t(index) >= rows.size() || !rows[size_t(index)])
        throw InvalidOperation("ChallengePopupPanel: the challenge row lists no reward row " +
                               std::to_string(index));
    return *rows[size_t(index)];
}

}  // namespace

void ChallengePanel::Create(Transform* parent, std::function<void()> closeCallback,
                            std::function<void()> motorChanged) {
    const auto layout = ChallengePopupResources::Resolve();
    SceneObject* host =
        PopupBuilder::BuildHost(*layout, parent, sLayoutName, ChallengePopupResources::sMissingMessage);
    host->transform().GetChild(0)->object().AddComponent<ChallengePopupView>();
    ChallengePanel* panel = host->AddComponent<ChallengePanel>();
    if (closeCallback) panel->onClose.Add(std::move(closeCallback));
    if (motorChanged) panel->onMotorChanged.Add(std::move(motorChanged));
}

void ChallengePanel::OnCreate() {
    PopupPanel::OnCreate();
    mModernView = GetComponentInChildren<ChallengePopupView>(true);
    ChallengeManager& challenge = ChallengeManager::instance();
    mActivityChallenge = challenge.currentChallengeTemplate();
    mShopDataMotorcycle =
        ShopManager::Instance().GetVisibleMotorcycle(RewardRow(*mActivityChallenge, sGrandPrizeRow).motor);
    if (ChallengePopupView* view = mModernView.Get())
        view->Initialize([this] { Close(); }, [this] { OnClickAction(); });
    // TODO(older layout): layouts without the view are not built here; every popup Create makes
    // carries the view.
    ResetUI(int(challenge.state()));
}

void ChallengePanel::ResetUI(int state) {
    if (ChallengePopupView* view = mModernView.Get())
        view->Render(*mActivityChallenge, mShopDataMotorcycle, state, ChallengeManager::cost());
}

void ChallengePanel::OnClickAction() {
    switch (ChallengeManager::instance().state()) {
    case ChallengeManager::State::rewards:
        OnClickGetRewards();
        break;
    case ChallengeManager::State::challenging:
        OnClickContinue();
        break;
    case ChallengeManager::State::waitChallenge:
        OnClickChallenge();
        break;
    }
}

void ChallengePanel::OnClickContinue() {
    GameScene::Enter(GameScene::SceneMode::challenge);
}

void ChallengePanel::OnClickChallenge() {
    GameManager::TrackClickButton(eTrackClickButtonType::challengenow);
    const int32_t cost = ChallengeManager::cost();
    if (GameManager::flag() < cost) {
        Tips::Show(GameManager::GetText("@26034"), 500, 32, 2);
        return;
    }
    // A second press before the reload reads the run as under way and only asks to enter again,
    // which the running scene change ignores: no second charge.
    ChallengeManager::instance().Start();
    GameManager::ReduceFlag(cost, "challenge");
    GameScene::Enter(GameScene::SceneMode::challenge);
}

void ChallengePanel::OnClickGetRewards() {
    if (QZApplication* shell = QZApplication::Current())
        shell->TapticImpact(QZApplication::TapticImpactType::Heavy);
    SetButtonsEnabled(false);
    ChallengeManager& challenge = ChallengeManager::instance();
    ChallengePopupView* view = mModernView.Get();
    const int cleared = challenge.completedLevelCount();
    int64_t sum = 0;
    bool motorcycleInsteadOfGrandGem = false;
    if (cleared >= 1) {
        for (int i = 0; i < std::min(cleared, sGrandPrizeRow); ++i) {
            if (view) view->RestoreSlot(i);
            sum += RewardRow(*mActivityChallenge, i).gemReward;
        }
        if (cleared >= 9) {
            if (!mShopDataMotorcycle || mShopDataMotorcycle->getted()) {
                sum += RewardRow(*mActivityChallenge, sGrandPrizeRow).gemReward;
            } else {
                if (view) view->PlayGrandPrizeClaim();
                mShopDataMotorcycle->Get("challenge");
                ShopManager::Instance().setSelectedMotorcycle(mShopDataMotorcycle);
                onMotorChanged.Raise();
                motorcycleInsteadOfGrandGem = true;
            }
        }
        if (sum > 0) FlyGemsToWallet(cleared, motorcycleInsteadOfGrandGem);
    }
    GameManager::AddGem(int32_t(std::min<int64_t>(sum, INT32_MAX)), "challenge");
    GameManager::Track("gt_challenge_reward", "challenge_lev", challenge.levelIndex() + 1);
    challenge.setCompletedLevelCount(0);
    Cancel(sResetStateName);
    if (motorcycleInsteadOfGrandGem)
        Schedule(sCloseName, sCloseAfterMotorcycle, [this] { CloseToMain(); });
    else
        CloseToMain();
}

void ChallengePanel::SetButtonsEnabled(bool enabled) {
    if (ChallengePopupView* view = mModernView.Get()) view->SetBusy(!enabled);
}

void ChallengePanel::CloseToMain() {
    Close();
    GameManager::PlayQueuedMainMenuFly();
}

void ChallengePanel::FlyGemsToWallet(int cleared, bool motorcycleInsteadOfGrandGem) {
    const ChallengePopupView* view = mModernView.Get();
    const bool grandGem = !motorcycleInsteadOfGrandGem && cleared > 8;
    GameManager::QueueMainMenuFly(false, true, view ? view->RewardFlyOrigin(cleared, grandGem) : nullptr);
}

void ChallengePanel::OnResetState() {
    ChallengeManager& challenge = ChallengeManager::instance();
    challenge.setCompletedLevelCount(0);
    ResetUI(int(challenge.state()));
    SetButtonsEnabled(true);
}
