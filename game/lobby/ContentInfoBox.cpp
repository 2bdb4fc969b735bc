/*
 * Shows a gift panel view as an information box with a feature button and a close button. Create
 * wires both presses back to InvokeFeature and CloseOnce, whose two shared flags keep a press from
 * acting during a running feature or after closing.
 */
#include "game/lobby/ContentInfoBox.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/app/kit/QZUtils.h"
#include "game/lobby/GiftPanelView.h"

void ContentInfoBox::Create(int rewardCount, const std::string& title, const std::string& description,
                            const std::string& featureLabel, std::function<void()> feature,
                            std::function<void()> onClose, bool tracking) {
    Canvas* root = QZUtils::RootCanvas();
    SceneObject* host =
        GiftPanelView::CreateHost(tracking ? GiftPanelView::Kind::TrackingGuide : GiftPanelView::Kind::QQ,
                                  root ? &root->transform() : nullptr);
    ContentInfoBox* box = host->AddComponent<ContentInfoBox>();
    if (onClose) box->onClose.Add(std::move(onClose));
    box->mFeature = std::move(feature);
    GiftPanelView* view = host->GetComponentInChildren<GiftPanelView>(true);
    box->mView = view;
    view->Initialize(
        title, description, featureLabel, true, rewardCount, [box] { box->InvokeFeature(); },
        [box] { box->CloseOnce(); }, sCloseDelaySeconds, eAdsTag::none);
}

void ContentInfoBox::InvokeFeature() {
    if (mClosed || mInvoking) return;
    mInvoking = true;
    // Lowers the flag on leaving the scope, also when the callback throws; otherwise the box could
    // no longer be closed.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{mInvoking};
    if (mFeature) mFeature();
}

void ContentInfoBox::CloseOnce() {
    if (mClosed || mInvoking) return;
    // Raised before Close, so a repeated call made during closing returns at once.
    mClosed = true;
    if (GiftPanelView* view = mView.Get()) view->SetBusy(true);
    Close();
}
