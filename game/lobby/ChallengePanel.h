#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"
#include "game/lobby/ChallengePopupView.h"

class ActivityChallengeTemplate;
class SceneObject;
class ShopDataMotorcycle;
class Text;
class Transform;

/// The lobby's challenge popup: start a run for flags, continue the run under way, or claim the
/// gems of the levels a finished run cleared and the grand-prize motorcycle. Renders the run
/// state once, when it opens.
class ChallengePanel : public PopupPanel {
public:
    static constexpr const char* sLayoutName = "ChallengePopupPanel";

    /// Raised when a claim equips the grand-prize motorcycle.
    Event<> onMotorChanged;

    /// Opens the popup under `parent`. Throws InvalidOperation when no layout loads (nothing is
    /// built), when the main row has no challenge, or for a missing node of the layout.
    static void Create(Transform* parent, std::function<void()> closeCallback,
                       std::function<void()> motorChanged);

    void OnCreate() override;

    /// By the run state at the press.
    void OnClickAction();
    void OnClickChallenge();
    void OnClickContinue();
    void OnClickGetRewards();
    void ResetUI(int state);
    void SetButtonsEnabled(bool enabled);
    void CloseToMain();
    void FlyGemsToWallet(int cleared, bool motorcycleInsteadOfGrandGem);
    void OnResetState();

    ChallengePopupView* modernView() const { return mModernView.Get(); }

private:
    // The older layout, driven when the popup's layout carries no view.
    void InitializeOlder();
    void RenderOlder(int state);
    void ShowOlderMotorcycleReward();
    /// A named node of the older layout (inactive ones included), looked up once; null when absent.
    SceneObject* OlderNode(const std::string& name);
    Text* OlderText(const std::string& name);

    static constexpr const char* sResetStateName = "OnResetState";
    static constexpr const char* sCloseName = "CloseToMain";
    static constexpr float sCloseAfterMotorcycle = 2.0f;  // seconds, game time

    std::shared_ptr<ActivityChallengeTemplate> mActivityChallenge;
    std::shared_ptr<ShopDataMotorcycle> mShopDataMotorcycle;
    Ref<ChallengePopupView> mModernView;
    NodeCache mOlderNodes;
};
