/*
 * Shows the challenge popup and carries out its action: start a run for flags, continue it, or
 * collect its rewards. Create builds the host, attaches the view and then the panel, whose
 * OnCreate fetches the challenge row and the ninth row's motorcycle before ResetUI draws. Drawing
 * goes through ChallengePopupView, or through named nodes when there is none. Collecting pays gems
 * and perhaps the motorcycle, resets the cleared count and ends in CloseToMain, which plays the
 * gem fly queued on the way.
 */
#include "game/lobby/ChallengePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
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

// Zero-based index of the ninth reward row; it is also the number of ordinary gem slots before it,
// rows 0 to 7.
constexpr int sGrandPrizeRow = 8;
constexpr Color sOlderReachedTint{1.0f, 0.9f, 0.0f, 1.0f};
constexpr float sOlderShowStartScale = 0.3f;
constexpr float sOlderShowScaleSeconds = 0.3f;
constexpr float sOlderShowFadeSeconds = 0.15f;

// Checks the row for all its callers. A negative index turns into a huge size_t and fails the same
// range test. The reference points into the challenge's data, so it must not outlive that.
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
    // The view goes on before the panel, because OnCreate searches for it and sets up the named
    // nodes otherwise.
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
    // May be null; the payout and the drawing of named nodes then treat the grand prize as gems,
    // just as for an owned motorcycle.
    mShopDataMotorcycle =
        ShopManager::Instance().GetVisibleMotorcycle(RewardRow(*mActivityChallenge, sGrandPrizeRow).motor);
    if (ChallengePopupView* view = mModernView.Get())
        view->Initialize([this] { Close(); }, [this] { OnClickAction(); });
    else
        InitializeOlder();
    ResetUI(int(challenge.state()));
}

void ChallengePanel::ResetUI(int state) {
    if (ChallengePopupView* view = mModernView.Get())
        view->Render(*mActivityChallenge, mShopDataMotorcycle, state, ChallengeManager::cost());
    else
        RenderOlder(state);
}

void ChallengePanel::OnClickAction() {
    // The state is read at the press, not taken from the last drawing, so the action fits the run
    // as it is now.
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
    // Read once, so the check and the charge use the same amount. With a cost of 5, holding 4
    // flags shows the tip and stops, while 5 is enough.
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

// Pays out by the number of cleared levels. With 3 cleared, rows 0 to 2 are summed; with 9, rows 0
// to 7 are summed and the ninth pays its gems or, if the motorcycle is available and not owned
// yet, the motorcycle instead. With none cleared nothing is summed, yet the count is still reset
// and the panel closed.
void ChallengePanel::OnClickGetRewards() {
    if (QZApplication* shell = QZApplication::Current())
        shell->TapticImpact(QZApplication::TapticImpactType::Heavy);
    // Comes first because, after a motorcycle claim, the panel stays open until the scheduled
    // close.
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
                if (view)
                    view->PlayGrandPrizeClaim();
                else
                    ShowOlderMotorcycleReward();
                mShopDataMotorcycle->Get("challenge");
                // The motorcycle is granted and selected before the event, so listeners find it
                // already in place.
                ShopManager::Instance().setSelectedMotorcycle(mShopDataMotorcycle);
                onMotorChanged.Raise();
                motorcycleInsteadOfGrandGem = true;
            }
        }
        if (sum > 0) FlyGemsToWallet(cleared, motorcycleInsteadOfGrandGem);
    }
    // The sum is kept in 64 bits while rows are added, then capped so that the cast to 32 bits
    // cannot wrap to a negative amount.
    GameManager::AddGem(int32_t(std::min<int64_t>(sum, INT32_MAX)), "challenge");
    // The level is reported before the line below resets the cleared count.
    GameManager::Track("gt_challenge_reward", "challenge_lev", challenge.levelIndex() + 1);
    challenge.setCompletedLevelCount(0);
    Cancel(sResetStateName);
    // A motorcycle claim stays on screen for sCloseAfterMotorcycle; a payout of gems alone closes
    // at once.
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
    // True only when the ninth row paid gems: 9 cleared with the motorcycle already owned gives
    // true, 9 with it just granted gives false, and so does 5.
    const bool grandGem = !motorcycleInsteadOfGrandGem && cleared > 8;
    GameManager::QueueMainMenuFly(false, true, view ? view->RewardFlyOrigin(cleared, grandGem) : nullptr);
}

void ChallengePanel::OnResetState() {
    ChallengeManager& challenge = ChallengeManager::instance();
    challenge.setCompletedLevelCount(0);
    // The state is read after the reset, so the redraw shows the run as it now stands.
    ResetUI(int(challenge.state()));
    SetButtonsEnabled(true);
}

SceneObject* ChallengePanel::OlderNode(const std::string& name) {
    return mOlderNodes.Find(object(), name);
}

Text* ChallengePanel::OlderText(const std::string& name) {
    SceneObject* node = OlderNode(name);
    return node ? node->GetComponent<Text>() : nullptr;
}

void ChallengePanel::InitializeOlder() {
    PopupPanel::ApplyTextKeys(object());
    auto bind = [this](const char* name, std::function<void()> handler) {
        SceneObject* node = OlderNode(name);
        if (!node) return;
        // A graphic that is no raycast target receives no presses, so this is switched on for the
        // button to work.
        if (Graphic* graphic = node->GetComponent<Graphic>()) graphic->setRaycastTarget(true);
        CustomButton* button = node->GetComponent<CustomButton>();
        if (!button) button = node->AddComponent<CustomButton>();
        button->onClick.Add(std::move(handler));
    };
    bind("close", [this] { Close(); });
    bind("continue", [this] { OnClickContinue(); });
    bind("getRewards", [this] { OnClickGetRewards(); });
    bind("challenge", [this] { OnClickChallenge(); });
    if (Text* cost = OlderText("challengeFlagCount")) cost->setText(std::to_string(ChallengeManager::cost()));
    if (Text* limit = OlderText("timelimit")) limit->setText(GameManager::GetTimeLimitDescription());
}

void ChallengePanel::RenderOlder(int state) {
    using State = ChallengeManager::State;
    const int index = ChallengeManager::instance().levelIndex();
    // Only a run under way or finished tints slots. At index 3, slots 0 to 2 are tinted and slot 3
    // becomes current; while waiting, nothing is tinted and slot 0 is current.
    const bool reached = state == int(State::challenging) || state == int(State::rewards);
    SceneObject* current = nullptr;
    if (SceneObject* grids = OlderNode("grids"))
        for (int i = 0; i < std::min<int>(sGrandPrizeRow, int(grids->transform().childCount())); ++i) {
            SceneObject& item = grids->transform().GetChild(size_t(i))->object();
            if (Text* rewards = QZUtils::FindComponent<Text>(&item, "rewards")) {
                rewards->setText(GameManager::KM(RewardRow(*mActivityChallenge, i).gemReward));
                rewards->setColor(reached && i < index ? sOlderReachedTint : Color(1, 1, 1, 1));
            }
            if (i == (state == int(State::waitChallenge) ? 0 : index)) current = &item;
        }
    const bool showMotorcycle = mShopDataMotorcycle && !mShopDataMotorcycle->getted();
    if (Image* icon = QZUtils::FindComponent<Image>(OlderNode("bigItem"), "bigIcon"))
        icon->setSprite(UiAtlas::GetSprite(showMotorcycle ? mShopDataMotorcycle->shopDataTemplate()->thumbnail
                                                          : std::string("remind_dom")));
    if (Text* rewards = OlderText("bigRewards"))
        rewards->setText(showMotorcycle
                             ? std::string()
                             : GameManager::KM(RewardRow(*mActivityChallenge, sGrandPrizeRow).gemReward));
    // The grid loop stops at slot 7, so on the ninth level no slot matches and the big item takes
    // the marker.
    if (state == int(State::challenging) && index >= sGrandPrizeRow) current = OlderNode("bigItem");

    for (const auto& [name, shown] : {std::pair{"challenge", state == int(State::waitChallenge)},
                                      std::pair{"continue", state == int(State::challenging)},
                                      std::pair{"getRewards", state == int(State::rewards)}})
        if (SceneObject* button = OlderNode(name)) button->SetActive(shown);
    if (SceneObject* selected = OlderNode("selected")) {
        selected->SetActive(current != nullptr && state != int(State::rewards));
        if (current && state != int(State::rewards))
            selected->transform().setPosition(current->transform().position());
    }
}

// OnClickGetRewards calls this only with a motorcycle that exists and is not owned, so the pointer
// is used unchecked. The picture grows from 0.3 to full size in 0.3 seconds and is fully opaque
// after 0.15, half that time.
void ChallengePanel::ShowOlderMotorcycleReward() {
    if (SceneObject* frame = OlderNode("frame")) frame->SetActive(false);
    SceneObject* show = OlderNode("rewardShow");
    if (!show) return;
    show->SetActive(true);
    if (Image* icon = show->GetComponentInChildren<Image>(true)) {
        icon->setSprite(UiAtlas::GetSprite(mShopDataMotorcycle->shopDataTemplate()->icon));
        icon->setPreserveAspect(true);
    }
    show->transform().setLocalScale(Vec3::One() * sOlderShowStartScale);
    Tweens::Scale(show->transform(), 1.0f, sOlderShowScaleSeconds);
    CanvasGroup* group = show->GetComponent<CanvasGroup>();
    if (!group) group = show->AddComponent<CanvasGroup>();
    group->setAlpha(0.0f);
    Tweens::Property(*group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, sOlderShowFadeSeconds);
}
