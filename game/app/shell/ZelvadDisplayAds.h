#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneObject;

/// The display-ad controller. Popups register here while they are open so that the banner
/// and other popups' native ads stay hidden meanwhile. The static operations do nothing
/// without a controller.
// TODO(ads): banners, native ads and interstitials through the display bridge; until then
// the controller only keeps the open popups.
class ZelvadDisplayAds : public Component {
public:
    /// The live controller; null when there is none.
    static ZelvadDisplayAds* Instance() { return sInstance.Get(); }
    /// Screen pixels the banner keeps free at the bottom of the screen.
    // TODO(ads): the banner's own height once it shows; no banner shows yet, so nothing is kept.
    static float BannerReservedPixels() { return 0.0f; }

    /// Registers the popup now when it carries a lease already, else adds one, which
    /// registers it while it is enabled.
    static void ObservePopup(SceneObject* popup);
    static void RegisterPopup(SceneObject* popup);
    static void UnregisterPopup(SceneObject* popup);
    /// The last registered popup that still exists and is active; null when none is open.
    static SceneObject* TopPopup();
    static bool IsAnyPopupOpen() { return TopPopup() != nullptr; }

    void OnCreate() override;

private:
    std::vector<Ref<SceneObject>> mPopups;  // in registration order

    static inline Ref<ZelvadDisplayAds> sInstance;
    static const bool sResetRegistered;
};
