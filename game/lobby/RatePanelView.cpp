/*
 * Fills in the rating layout and keeps its panel fitted. Initialize sets the texts, connects the
 * three buttons and fits once. LateUpdate then fits again in each frame, so a changed safe area is
 * picked up without any event.
 */
#include "game/lobby/RatePanelView.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/GameManager.h"

namespace {
std::string PanelPath(const char* path) {
    return std::string(RatePanelView::Panel) + path;
}
}  // namespace

void RatePanelView::Initialize(std::function<void()> onLike, std::function<void()> onUnlike,
                               std::function<void()> onClose) {
    InitializeView(0.9f, 0.92f);
    Text* message = At<Text>(PanelPath("MessageText"));
    message->setAlignment(TextAnchor::MiddleCenter);
    message->setHorizontalOverflow(HorizontalWrapMode::Wrap);
    message->setVerticalOverflow(VerticalWrapMode::Overflow);
    // Best fit picks a font size from 28 to 77; a question too long even at 28 spills over
    // vertically instead of being cut.
    message->setResizeTextForBestFit(true);
    message->setResizeTextMinSize(sMessageMinSize);
    message->setResizeTextMaxSize(sMessageMaxSize);
    message->setText(GameManager::GetText("@21001"));
    At<Text>(PanelPath("ActionButtons/UnlikeButton/LabelText"))->setText(GameManager::GetText("@21002"));
    At<Text>(PanelPath("ActionButtons/LikeButton/LabelText"))->setText(GameManager::GetText("@21003"));
    BindButton(PanelPath("ActionButtons/UnlikeButton"), std::move(onUnlike));
    BindButton(PanelPath("ActionButtons/LikeButton"), std::move(onLike));
    BindButton(PanelPath("CloseButton"), std::move(onClose));
    Fit();
}

void RatePanelView::Fit() {
    if (!GetComponentInParent<Canvas>(true)) return;
    FitToSafeArea();
}

void RatePanelView::LateUpdate(float) {
    // Frames that come before the view is initialized leave the panel alone.
    if (initialized()) Fit();
}
