#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/app/kit/NodeCache.h"
#include "game/app/shell/QZApplication.h"
#include "game/lobby/GiftPanelView.h"
#include "game/startup/AntiAddictionView.h"

/// One controller with two faces, at most one at a time: the real-name gift, which pays a
/// one-time gem reward for verifying the player's identity, and the anti-addiction notice,
/// which says a play-time or guest limit was reached and offers verifying or quitting.
class RealNameDialog : public Component {
public:
    static constexpr const char* sRewardClaimedKey = "RealNameGiftRewardClaimed";

    /// The open dialog; null when none is.
    static RealNameDialog* instance() { return sInstance.Get(); }

    /// Opens the gift face under the root canvas, or refreshes the open dialog.
    static void Show();
    /// Shows the notice for a limit; `None` and `PreReminder` change nothing. Replaces an open
    /// gift face.
    static void AntiAddictionNotified(const QZApplication::AntiAddictionResultModel& result);

    void OnCreate() override;
    void OnDestroy() override;

    /// The gift state; a notice stays as it is.
    void Reinitialize();
    /// The notice state for `result`.
    void Reinitialize(const QZApplication::AntiAddictionResultModel& result);

    void OnClickVerify();
    /// Refused while a verification is outstanding.
    void OnClickClose();
    void OnClickQuitApp();

    GiftPanelView* giftView() const { return mGiftView.Get(); }
    AntiAddictionView* antiAddictionView() const { return mAntiAddictionView.Get(); }
    bool verifying() const { return mVerifying; }

private:
    static inline Ref<RealNameDialog> sInstance;
    static const bool sResetRegistered;

    void SetBusy(bool busy);
    void OnVerified(QZApplication::RealNameVerifiedResult result);
    void InitializeLegacyLayout();
    SceneObject* LegacyNode(const char* name);
    void ShowLegacy(const char* name, bool shown);

    Ref<GiftPanelView> mGiftView;
    Ref<AntiAddictionView> mAntiAddictionView;
    bool mVerifying = false;
    // The legacy layout's nodes, looked up once.
    NodeCache mLegacyNodes;
};
