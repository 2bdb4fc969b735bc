#pragma once
#include <functional>
#include <memory>

#include "game/app/shell/PopupPanel.h"

class ObjectTemplate;
class Transform;

/// The lobby's settings popup: sound, music and vibration switches, the steering slider, the
/// legal links and the version line, all on OutGameSettingsView. Nothing is applied later:
/// every change is stored as it is made.
class SettingPanel : public PopupPanel {
public:
    static constexpr const char* sHostName = "OutGameSettingsPanelHost";
    static constexpr const char* sLayoutName = "OutGameSettingsPanel";

    /// Opens the popup under `parent`; `onClose` runs when it closes. `templateOverride`, when
    /// given, replaces the holder's layout. Throws InvalidOperation for a missing holder or
    /// template (nothing built) or a missing node (the popup closed first, so `onClose` ran).
    static void Create(Transform* parent, std::function<void()> onClose,
                       std::shared_ptr<ObjectTemplate> templateOverride = nullptr);

    void OnClickPrivacy();
    void OnClickUser();
    // The older layout's buttons; the current layout binds none of them.
    void OnClickRedeem();
    void OnClickQQGroup();
    void OnClickQuit();
};
