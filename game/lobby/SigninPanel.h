#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/PopupPanel.h"
#include "game/lobby/DailySignInView.h"

class SceneObject;
class SigninTemplate;
class Text;
class Transform;

/// The daily sign-in popup: one calendar row a local day, in order, paid once or through a
/// rewarded ad for a multiple on coin and gem days; weapon and motorcycle days give and equip
/// the item. Renders once a second of game time while open.
class SigninPanel : public PopupPanel {
public:
    static constexpr const char* sLayoutName = "DailySignInPanel";

    /// Raised after an equipment day: true for a weapon, false for a motorcycle.
    Event<bool> onChanged;

    /// Opens the popup under `parent`. Throws InvalidOperation for a missing holder or template
    /// (nothing is built) or a missing node of the layout.
    static void Create(Transform* parent, std::function<void()> closeCallback,
                       std::function<void(bool)> changed);

    /// A claim of some sign-in popup is running: no other claim may start.
    static bool claimInFlight() { return sClaimInFlight; }
    bool ownsClaim() const { return mOwnsClaim; }
    DailySignInView* modernView() const { return mModernView.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    /// Renders now and again one second of game time later.
    void ResetPage();
    void OnTickBySecond();
    bool CanClaim() const;
    void OnClickGet();
    void OnClickGetfree();
    /// Pays the day `expectedDay` at `multiple`; nothing when that day is no longer due.
    void GetRewards(int32_t multiple, int32_t expectedDay);
    void FinishClaim();
    void FlyClaimToWallet(bool coin, int32_t multiple);
    /// Renders the older layout's five items, paged from `signinTimes`.
    void ResetItems(int32_t signinTimes);

private:
    static constexpr const char* sTickName = "OnTickBySecond";
    static constexpr int sOlderItems = 5;

    void InitializeOlderLayout();
    /// A node of the older layout by name, looked up once.
    SceneObject* OlderNode(const std::string& name);
    Text* OlderText(const std::string& name);

    static inline bool sClaimInFlight = false;
    static const bool sResetRegistered;

    Ref<DailySignInView> mModernView;
    bool mOwnsClaim = false;
    std::vector<std::shared_ptr<SigninTemplate>> mSigninTemplates;
    std::vector<Ref<SceneObject>> mItems;  // the older layout's day items
    NodeCache mOlderNodes;
};
