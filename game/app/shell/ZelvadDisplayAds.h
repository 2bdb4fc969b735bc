#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;

/// The display-ad controller. Popups register here while they are open so that the banner
/// and other popups' native ads stay hidden meanwhile. The static operations do nothing
/// without a controller.
// TODO(ads): banners, native ads and interstitials through the display bridge; until then
// the controller only keeps the open popups, and the statics count the rounds and keep the
// owners that forbid the banner.
class ZelvadDisplayAds : public Component {
public:
    /// The live controller; null when there is none.
    static ZelvadDisplayAds* Instance() { return sInstance.Get(); }

    /// Registers the popup now when it carries a lease already, else adds one, which
    /// registers it while it is enabled.
    static void ObservePopup(SceneObject* popup);
    static void RegisterPopup(SceneObject* popup);
    static void UnregisterPopup(SceneObject* popup);
    /// The last registered popup that still exists and is active; null when none is open.
    static SceneObject* TopPopup();
    static bool IsAnyPopupOpen() { return TopPopup() != nullptr; }

    /// A new ad cycle for the level about to be played.
    static void BeginRound();
    /// Rounds begun since the host started.
    static int roundCount() { return sRoundCount; }
    /// The owner forbids the banner (false) or lifts its ban (true); the banner may show only
    /// while no living owner forbids it.
    static void SetBannerAllowed(bool allowed, SceneObject* owner);
    static bool IsBannerAllowed();

    void OnCreate() override;

private:
    std::vector<Ref<SceneObject>> mPopups;  // in registration order

    static inline Ref<ZelvadDisplayAds> sInstance;
    static inline int sRoundCount = 0;
    static inline std::vector<Ref<SceneObject>> sBannerForbidders;
    static const bool sResetRegistered;
};
