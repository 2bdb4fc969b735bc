#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/app/shell/PopupPanel.h"

#include "game/lobby/GiftPanelView.h"

/// A gift of coins or gems: the claim button and the close icon both pay it, then the popup
/// closes a second of real time later. "fb" and "adtrack" are once-only gifts with a saved
/// flag and at most one open popup each.
class RewardBox : public PopupPanel {
public:
    enum class RewardType { coin = 0, gem = 1 };

    /// Under the root canvas. For "fb" and "adtrack" an open popup of the tag is returned
    /// instead of a new one. Throws InvalidOperation for a broken holder or template.
    static RewardBox* Create(RewardType type, int count, const std::string& titleKey,
                             const std::string& descriptionKey, const std::string& tag);

    /// Both buttons: pays once, then closes after the wait.
    void Claim();

    GiftPanelView* view() const { return mView.Get(); }
    RewardType type() const { return mType; }
    int count() const { return mCount; }
    const std::string& tag() const { return mTag; }
    bool claimed() const { return mClaimed; }

    void OnDestroy() override;

private:
    static constexpr float sCloseWaitSeconds = 1.0f;  // real time

    static bool IsOnceOnly(const std::string& tag) { return tag == "fb" || tag == "adtrack"; }
    static bool AlreadyTaken(const std::string& tag);
    Routine CloseAfterWait();

    // Open popups of the once-only tags; emptied with every host.
    static inline std::map<std::string, Ref<RewardBox>> sActive;
    static const bool sResetRegistered;

    Ref<GiftPanelView> mView;
    RewardType mType = RewardType::coin;
    int mCount = 0;
    std::string mTag;
    bool mClaimed = false;
};
