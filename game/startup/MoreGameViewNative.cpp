/*
 * Puts one creative into a ready layout: after the base Display it wires the tap, fills the texts
 * if the group has material, and starts the video.
 */
#include "game/startup/MoreGameViewNative.h"

#include "engine/ui/Button.h"

void MoreGameViewNative::Display(MoreGameGroup& group) {
    MoreGameView::Display(group);
    // Beside whatever the layout already does on a tap.
    if (Button* button = object().GetComponent<Button>())
        button->onClick.Add(static_cast<MoreGameView*>(this), &MoreGameView::PresentStore);
    if (group.material) {
        SetText("Description", group.material->description);
        SetText("Title", group.material->title);
    }
    PlayVideo();
}
