#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/app/shell/PopupPanel.h"

class CustomButton;
class Transform;

/// The pause popup over a frozen race: the settings (sound, music, vibration, steering
/// sensitivity) through its view, and two ways out. Continue closes it; the main menu leaves it
/// open while the race scene ends the run and reloads. Its dimmer takes the touches behind it,
/// so the race never sees them, and everything it animates runs on unscaled time.
class PausePanel : public PopupPanel {
public:
    static constexpr const char* sLayoutName = "InGamePausePanel";

    /// Opens under `parent`. `closeCallback` runs once the popup has closed by continuing,
    /// `gobackCallback` when the main menu is chosen. Throws InvalidOperation when the holder or
    /// its template is missing, leaving nothing behind.
    static PausePanel* Create(Transform* parent, std::function<void()> closeCallback,
                              std::function<void()> gobackCallback);

    /// The way back; a click without a listener does nothing.
    Event<> onClickMainMenu;

    /// Set by the first outcome taken; every later click is ignored.
    bool leaving = false;

    void OnClickContinue();
    void OnClickMainMenu();

    void OnCreate() override;

private:
    // A layout without the view names its two buttons; found once and kept.
    CustomButton* continueButton();
    CustomButton* mainMenuButton();
    CustomButton* LegacyButton(Ref<CustomButton>& cached, const char* name);

    Ref<CustomButton> mContinueButton;
    Ref<CustomButton> mMainMenuButton;
};
