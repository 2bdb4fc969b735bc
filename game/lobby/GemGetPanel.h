#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/eAdsTag.h"
#include "game/lobby/GiftPanelView.h"

class Transform;

/// A fixed number of gems for one rewarded ad, on the ad-reward gift layout. The airdrop chest
/// pays the airdrop amount; every other offer (a gem shortage) pays the free-gems amount.
class GemGetPanel : public PopupPanel {
public:
    /// Opens the popup under `parent`; `onClose` runs after it is gone. The title key is handed
    /// to the view, whose ad-reward layout shows no title. Throws InvalidOperation for a broken
    /// holder, template or node.
    static void Create(Transform* parent, std::function<void()> onClose, const std::string& titleKey,
                       eAdsTag adTag);

    /// The action button: one ad at a time.
    void GetReward();
    /// The close icon: ignored while the ad runs or the popup closes.
    void CloseOnce();

    GiftPanelView* view() const { return mView.Get(); }
    eAdsTag tag() const { return mTag; }
    int count() const { return mCount; }
    bool busy() const { return mBusy; }
    bool isClosing() const { return mClosingFlag; }

private:
    void Unlock();

    Ref<GiftPanelView> mView;
    eAdsTag mTag = eAdsTag::none;
    int mCount = 0;
    bool mBusy = false;
    bool mClosingFlag = false;
};
