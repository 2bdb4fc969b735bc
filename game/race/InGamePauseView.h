#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/lobby/SettingsPopupView.h"

class Image;
class RectTransform;
class Text;
struct PointerEventData;

/// The pause popup's layout: the title, a close button, the sound, music and vibration
/// switches, the steering-sensitivity slider and the continue and main-menu buttons. A switch
/// stores at its tap; the slider stores on release, on any of the three buttons (before their
/// action) and at the latest when the view goes away. The panel is fitted into the safe area
/// late in each frame, but only when the screen or the safe area changed.
class InGamePauseView : public SettingsPopupView {
public:
    static constexpr const char* sSwitchArea = "PanelBackground/ToggleSettingsArea/";
    static constexpr const char* sSliderPath = "PanelBackground/SensitivitySlider";
    static constexpr const char* sSliderHandlePath = "PanelBackground/SensitivitySlider/HandleArea/Handle";
    static constexpr const char* sContinuePath = "PanelBackground/ActionButtons/ContinueButton";
    static constexpr const char* sMainMenuPath = "PanelBackground/ActionButtons/MainMenuButton";
    static inline const Color SwitchOnColor = Color(49 / 255.0f, 181 / 255.0f, 95 / 255.0f, 1.0f);
    static inline const Color SwitchOffColor = Color(52 / 255.0f, 52 / 255.0f, 52 / 255.0f, 1.0f);
    static inline const Color SliderKnobColor = Color(0.19215687f, 0.70980394f, 0.37254903f, 1.0f);
    static constexpr int sLabelSize = 60;

    /// A node the layout cannot do without: its path below the view and the component it must
    /// carry ("Text", "Image", "RectTransform").
    struct RequiredNode {
        const char* path;
        const char* component;
    };
    static std::span<const RequiredNode> RequiredNodes();

    /// Builds the view; `resume` runs on the close and continue buttons, `mainMenu` on the
    /// main-menu button, each after the sensitivity is stored. Throws InvalidOperation "Pause
    /// prefab missing <path>" at the first missing node or component.
    void Initialize(std::function<void()> resume, std::function<void()> mainMenu);

    using PopupView::At;
    using PopupView::BindButton;
    /// A switch whose track is at sSwitchArea + `path`; on shows green with the knob right.
    void BindSwitch(const std::string& path, std::function<bool()> read, std::function<void(bool)> write);

    static void StyleText(Text& text, int size);

    bool initialized() const { return mInitialized; }
    /// The frame's rect size when the view was initialised, canvas units.
    Vec2 authoredFrameSize() const { return frameSize(); }

protected:
    std::string MissingText(std::string_view path) const override;

private:
    void RefreshSwitch(Image& track, RectTransform& knob, bool on) const;
};
