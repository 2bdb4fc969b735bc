#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/lobby/SettingsPopupView.h"

class RectTransform;
struct PointerEventData;

/// The settings layout: three switches, the steering slider, the legal links, the version line
/// and a close button. Every change goes to its owner at once; the slider's on release, or
/// when the view goes away mid-drag. The switches and the slider are drawn here as a track
/// and a knob rather than the toolkit's, whose value rules differ.
class OutGameSettingsView : public SettingsPopupView {
public:
    static constexpr const char* Panel = "PanelBackground/";
    static inline const Color SwitchOnColor = Color(49 / 255.0f, 181 / 255.0f, 95 / 255.0f, 1.0f);
    static inline const Color SwitchOffColor = Color(52 / 255.0f, 52 / 255.0f, 52 / 255.0f, 1.0f);
    static constexpr float sSwitchTweenSeconds = 0.3f;  // real time

    /// Throws InvalidOperation "Settings prefab missing <path>" at the first missing node.
    void Initialize(std::function<void()> onClose, std::function<void()> onPrivacy,
                    std::function<void()> onAgreement);

    using PopupView::BindButton;
    /// A switch whose track is at Panel + "ToggleSettingsArea/" + `path`.
    void BindSwitch(const std::string& path, std::function<bool()> read, std::function<void(bool)> write);

protected:
    std::string MissingText(std::string_view path) const override;
};
