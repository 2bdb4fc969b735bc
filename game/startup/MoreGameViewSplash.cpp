/*
 * Runs a full-screen creative from its display to its closing. Display wires the two buttons,
 * hides the close button and starts the countdown; Update runs it down and calls ShowClose, which
 * places and reveals the button. A press on it destroys the view and then runs the caller's
 * callback. That callback is static, so each Display replaces what an earlier splash left.
 */
#include "game/startup/MoreGameViewSplash.h"

#include <algorithm>
#include <utility>

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

std::function<void()> MoreGameViewSplash::onClosed;

const bool MoreGameViewSplash::sResetRegistered = HostStatics::Add([] { onClosed = nullptr; });

void MoreGameViewSplash::OnCreate() {
    MoreGameViewGenericity::OnCreate();
    world().KeepAcrossLoads(&object());
}

void MoreGameViewSplash::Display(MoreGameGroup& group) {
    Display(group, nullptr);
}

void MoreGameViewSplash::Display(MoreGameGroup& group, std::function<void()> closed) {
    MoreGameView::Display(group);
    onClosed = std::move(closed);
    if (Button* video = FindComponent<Button>("VideoPlayer"))
        video->onClick.Add(static_cast<MoreGameView*>(this), &MoreGameView::PresentStore);
    if (Button* close = FindComponent<Button>("Close")) {
        mCloseBtn = close;
        close->onClick.Add(this, &MoreGameViewSplash::OnClickClose);
        close->object().SetActive(false);
    }
    mVideoPlayer = FindComponent<VideoPlayer>("VideoPlayer");
    mRemainingShowCloseTime = float(group.closableDelay);
    mCloseShown = false;
    PlayVideo();
}

void MoreGameViewSplash::OnClickClose() {
    // Taken first: closing may end with a new splash setting its own callback.
    std::function<void()> closed = onClosed;
    // Close destroys the view's object at once, so from here on only the local copy may be used,
    // no member.
    Close();
    if (closed) closed();
}

void MoreGameViewSplash::Update(float) {
    if (mCloseShown || !mCloseBtn) return;
    // Real time: the close button comes even while the game is paused.
    mRemainingShowCloseTime -= world().clock().unscaledDeltaTime();
    const VideoPlayer* player = mVideoPlayer.Get();
    // The countdown goes on below zero while the video has no texture yet, because ShowClose needs
    // the picture's size.
    if (mRemainingShowCloseTime < 0 && player && player->texture()) ShowClose();
}

void MoreGameViewSplash::ShowClose() {
    const VideoPlayer& player = *mVideoPlayer;
    const auto* area = dynamic_cast<const RectTransform*>(&player.object().transform());
    auto* button = dynamic_cast<RectTransform*>(&mCloseBtn->object().transform());
    if (area && button) {
        const Rect rect = area->rect();
        // The picture is fit inside the player: the close button keeps to the picture's corner.
        const float scale =
            std::max(float(player.width()) / rect.width, float(player.height()) / rect.height);
        // A 500 x 800 video in a 1000 x 2000 rectangle gives scale max(0.5, 0.4) = 0.5 and a shown
        // picture of 1000 x 1600, so the button lands at (-40, -240).
        const float shownWidth = float(player.width()) / scale;
        const float shownHeight = float(player.height()) / scale;
        button->setAnchoredPosition({-sCloseInset - (rect.width - shownWidth) / 2.0f,
                                     -sCloseInset - (rect.height - shownHeight) / 2.0f});
    }
    mCloseBtn->object().SetActive(true);
    mCloseShown = true;
}
