#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SceneObject;
class Transform;

/// The base of every popup: on creation it registers with the display-ad layer, dims the
/// screen, comes to the front, drops its "frame" in and scales its parts in one after
/// another, all on unscaled time so popups animate while the game is paused. Close destroys
/// the popup and raises onClose at once, still in that frame.
class PopupPanel : public Component {
public:
    /// Raised once, by the first Close, while the popup's object still exists.
    Event<> onClose;

    /// Removes the popup's object at the end of the frame; later calls do nothing.
    void Close();
    bool closing() const { return mClosing; }

    /// The entrance. Subclasses that override it call this first.
    void OnCreate() override;

    /// Child transforms that scale in one after another; none in the base.
    virtual std::vector<Transform*> popupTransforms() { return {}; }

    /// Hit testing on for every graphic below `root` whose object is named exactly "bg"
    /// (the dimmer), off for all others; inactive ones included.
    static void DisableChildRaycastsExceptDimmer(const Component& root);
    /// For layouts without a view: every text below `root` (inactive ones included) whose
    /// object name is a text key ("@" and digits) shows that key's text.
    static void ApplyTextKeys(const SceneObject& root);

private:
    static constexpr float sDimmerFrom = 0.3f;
    static constexpr float sDimmerTo = 0.7f;
    static constexpr float sDimmerSeconds = 0.5f;
    static constexpr float sFrameDropHeight = 150.0f;  // canvas units above its place
    static constexpr float sFrameTiltDegrees = 30.0f;  // about x and about y
    static constexpr float sFrameSeconds = 0.5f;
    static constexpr float sScaleSeconds = 0.3f;  // per part, also the stagger between parts

    void Dim();
    void BringToFront();
    void DropFrame();
    void ScaleIn();

    // Two taps in one frame, or a handler that closes again, must not pay a reward twice.
    bool mClosing = false;
};
