#pragma once

/// The "drag to control" overlay shown while a paused or revived race waits for its touch.
// TODO(hud): the overlay itself (unscaled, never taking pointer events); for now nothing shows.
class DragToControlPanel {
public:
    DragToControlPanel() = delete;

    static void Show() {}
    static void Hide() {}
};
