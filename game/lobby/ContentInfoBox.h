#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/app/shell/PopupPanel.h"

#include "game/lobby/GiftPanelView.h"

/// Explains a gift pack earned outside the popup and offers one feature button for the step to
/// take (copy the chat-group number, open the app's settings). Shows the amount in gems and pays
/// nothing itself; the feature may run any number of times, one at a time.
class ContentInfoBox : public PopupPanel {
public:
    static constexpr float sCloseDelaySeconds = 2.0f;  // real time

    /// Under the root canvas; texts come ready for display. `tracking` picks the tracking-guide
    /// layout, else the chat-group one. Throws InvalidOperation for a broken holder or template.
    static void Create(int rewardCount, const std::string& title, const std::string& description,
                       const std::string& featureLabel, std::function<void()> feature,
                       std::function<void()> onClose, bool tracking);

    /// The close icon: ignored while closing or while the feature runs.
    void CloseOnce();
    /// The feature button; an error from the feature propagates once the popup is usable again.
    void InvokeFeature();

    GiftPanelView* view() const { return mView.Get(); }
    bool closed() const { return mClosed; }
    bool invoking() const { return mInvoking; }

private:
    Ref<GiftPanelView> mView;
    bool mClosed = false;
    bool mInvoking = false;
    std::function<void()> mFeature;
};
