#pragma once
#include <functional>

#include "game/app/shell/PopupPanel.h"

class Transform;

/// The pause popup over a frozen race: continue closes it, the main-menu button leaves the run.
/// Its dimmer takes the touches behind it, so the race never sees them.
// TODO(hud): the settings it carries (sound, music, haptics, sensitivity); for now only the two
// ways out.
class PausePanel : public PopupPanel {
public:
    static constexpr const char* sHolderName = "InGamePauseResources";
    static constexpr const char* sLayoutName = "InGamePause";

    /// Opens under the parent. `onClose` runs when continue is tapped, before the popup closes;
    /// `onGoBack` when the main-menu button is. Throws InvalidOperation when the layout is missing.
    static PausePanel* Create(Transform* parent, std::function<void()> onClose,
                              std::function<void()> onGoBack);

private:
    void OnContinue();
    void OnGoBack();

    std::function<void()> mOnClose;
    std::function<void()> mOnGoBack;
    bool mDone = false;  // one way out only, even for two taps in a frame
};
