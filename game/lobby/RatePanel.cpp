/*
 * Opens the rating popup and turns its buttons into one yes-or-no answer. Create builds the panel
 * and then adds the caller's callback to onChoose. OnCreate hands the click handlers to a
 * RatePanelView, or to the older layout's nodes when no such view is found, so both layouts end in
 * the same OnClick methods.
 */
#include "game/lobby/RatePanel.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/data/GameManager.h"
#include "game/lobby/RatePanelResources.h"
#include "game/lobby/RatePanelView.h"

void RatePanel::Create(std::function<void(bool)> chooseCallback) {
    Canvas* root = QZUtils::RootCanvas();
    RatePanel* panel = PopupBuilder::Create<RatePanel, RatePanelView>(
        root ? &root->transform() : nullptr, RatePanelResources::sHolderName, sLayoutName,
        RatePanelResources::sMissingMessage, nullptr);
    // An empty callback is not added, because calling an empty std::function throws, and that
    // would happen when the answer is raised.
    if (chooseCallback) panel->onChoose.Add(std::move(chooseCallback));
}

void RatePanel::OnCreate() {
    PopupPanel::OnCreate();
    mModernView = GetComponentInChildren<RatePanelView>(true);
    if (RatePanelView* view = mModernView.Get())
        view->Initialize([this] { OnClickLike(); }, [this] { OnClickUnlike(); }, [this] { OnClickClose(); });
    else
        InitializeOlderLayout();
}

void RatePanel::OnClickLike() {
    Close();
    onChoose.Raise(true);
    GameManager::TrackClickButton(eTrackClickButtonType::rate_like);
}

void RatePanel::OnClickUnlike() {
    Close();
    onChoose.Raise(false);
    GameManager::TrackClickButton(eTrackClickButtonType::rate_unlike);
}

// Reports false just as dislike does, but tracks no click, so closing leaves no rate_unlike event.
void RatePanel::OnClickClose() {
    Close();
    onChoose.Raise(false);
}

SceneObject* RatePanel::OlderNode(const char* name) {
    return mOlderNodes.Find(object(), name);
}

// A button node that is not found is skipped here, while RatePanelView::Initialize throws for one.
void RatePanel::InitializeOlderLayout() {
    GameManager::ApplyTextKeys(object(), false);
    auto bind = [this](const char* name, void (RatePanel::*handler)()) {
        if (SceneObject* node = OlderNode(name))
            CustomButton::TakeOver(*node, [this, handler] { (this->*handler)(); });
    };
    // The older layout has no close button.
    bind("like", &RatePanel::OnClickLike);
    bind("unlike", &RatePanel::OnClickUnlike);
}
