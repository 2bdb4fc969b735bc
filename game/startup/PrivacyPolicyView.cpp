/*
 * Builds the privacy policy panel and handles its two answers. Create builds the host from the
 * layout and attaches the view to the host's first child; Initialize then fills the texts, binds
 * the buttons and sets up the scrolling text with its bar. Either answer sets mResolved, after
 * which both handlers ignore presses.
 */
#include "game/startup/PrivacyPolicyView.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"
#include "game/startup/PrivacyPolicyResources.h"

PrivacyPolicyView* PrivacyPolicyView::Create(const std::string& description, Transform* parent,
                                             bool requireConsent, std::function<void()> onAgree) {
    const std::shared_ptr<ObjectTemplate> layout = PrivacyPolicyResources::Resolve();
    SceneObject* host =
        PopupBuilder::BuildHost(*layout, parent, sLayoutName, PrivacyPolicyResources::sMissingMessage);
    Stretch(host->UseTransform<RectTransform>());
    auto* view = host->transform().GetChild(0)->object().AddComponent<PrivacyPolicyView>();
    view->Initialize(description, requireConsent, std::move(onAgree), host);
    return view;
}

void PrivacyPolicyView::Initialize(const std::string& description, bool requireConsent,
                                   std::function<void()> onAgree, SceneObject* host) {
    mRequireConsent = requireConsent;
    mOnAgree = std::move(onAgree);
    InitializeLegal(host);

    // Looked up even without required consent: the node must be hidden then, and its handler is
    // bound in both cases.
    SceneObject* decline = PanelFind("DeclineAndExitText");
    decline->SetActive(requireConsent);
    if (!description.empty()) {
        At<Text>("TitleText")->setText(GameManager::GetText("@3022"));
        // The label follows the mode: "@3023" when consent is asked for, "@3008" when the button
        // merely closes the view.
        At<Text>("AgreeButton/LabelText")->setText(GameManager::GetText(requireConsent ? "@3023" : "@3008"));
        At<Text>("DeclineAndExitText")->setText(GameManager::GetText("@3024"));
    }
    // The handlers test this Ref, so a press that arrives after the view is gone does nothing.
    Ref<PrivacyPolicyView> self = this;
    Bind(*PanelFind("AgreeButton"), [self] {
        if (self) self->OnClickAgree();
    });
    Bind(*decline, [self] {
        if (self) self->OnClickDecline();
    });
    ScrollRect* scroll = BuildScrollingContent(description, "PolicyContentText", "PolicyViewport");
    BuildScrollBar(*scroll);
    scroll->setVerticalNormalizedPosition(1.0f);
    Fit();
}

void PrivacyPolicyView::BuildScrollBar(ScrollRect& scroll) {
    Image* track = At<Image>("ContentRightStrip01");
    Image* handle = At<Image>("ContentRightStrip02");
    track->setColor(sTrackColor);
    handle->setColor(sHandleColor);
    track->setRaycastTarget(true);
    handle->setRaycastTarget(true);
    auto* handleRect = dynamic_cast<RectTransform*>(&handle->transform());
    // Moved under the track before it is stretched, so that the stretch applies within the area
    // along which the bar moves its handle.
    handleRect->SetParent(&track->transform(), false);
    Stretch(*handleRect);
    // A scrollbar that the layout already has on the track is reused.
    Scrollbar* bar = track->object().GetComponent<Scrollbar>();
    if (!bar) bar = track->object().AddComponent<Scrollbar>();
    bar->setHandleRect(handleRect);
    bar->setDirection(ScrollbarDirection::BottomToTop);
    scroll.setVerticalScrollbar(bar);
    scroll.setVerticalScrollbarVisibility(ScrollbarVisibility::Permanent);
}

void PrivacyPolicyView::OnClickAgree() {
    if (mResolved) return;
    mResolved = true;
    // Copied before CloseHost, since the view and its mOnAgree may go with the host. Without
    // required consent the callback is dropped and does not run.
    std::function<void()> agreed = mRequireConsent ? mOnAgree : nullptr;
    CloseHost();
    if (agreed) agreed();
}

void PrivacyPolicyView::OnClickDecline() {
    if (mResolved) return;
    mResolved = true;
    // The view stays until the run ends; nothing is stored, so the next start asks again.
    if (QZApplication* shell = QZApplication::Current())
        shell->QuitApp();
    else
        world().RequestQuit();
}
