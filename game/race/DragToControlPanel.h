#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The dimmed full-screen overlay over a frozen race (after the pause popup or a revive) until
/// the touch that resumes it. At most one exists; it fades on real time, as the race is
/// stopped under it, and takes no touch, so the resume reaches the screen below.
// Only the root's image and canvas group are driven; the "Image" child animates by itself
// through its template's tween animation, so none of its parts are looked up.
class DragToControlPanel final : public Component {
public:
    static constexpr const char* TemplatePath = "UI/Prefabs/DragToControlPanel";

    /// Creates the overlay under the root canvas when there is none, then dims it anew.
    static void Show();
    /// Fades the overlay out and destroys it; nothing without one.
    static void Hide();

    static Ref<DragToControlPanel> instance;  // the overlay that exists, or none

    void OnCreate() override;
    void OnDestroy() override;

private:
    static const bool sResetRegistered;
};
