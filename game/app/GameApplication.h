#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/app/shell/QZApplicationImp.h"

/// The game's application object: the shell of the run, and the start-up sequence. Its creation fixes the
/// screen, frame rate and language, shows the healthy-gaming notice, hands over to the start-up gate when the
/// notice has been up long enough, and enters the game when the gate lets the player in. It lives on one
/// object that survives every scene load.
class GameApplication : public QZApplicationImp {
public:
    /// The scene loaded once the gate lets the player in; empty skips the load.
    static inline std::string StartupScene = "GameScene";
    static constexpr const char* CheatLanguageKey = "CheatLanguage";
    /// The text language of the run.
    static inline std::string ForcedLanguage = "chinese";

    /// The single instance. With none yet, makes a new object and adds the component,
    /// which runs the whole start-up sequence before this returns. For the application
    /// object itself and the game's registration; code below it (start-up included) uses
    /// QZApplication::Current(), null-checked, and never makes the object by asking.
    /// Derived from the one shell handle (GameShell::Current()).
    static GameApplication* Instance();

    /// Portrait only, no rotation.
    static void LockPortrait();
    /// Sets ForcedLanguage to "chinese" or "english" and stores it under CheatLanguageKey.
    /// Nothing reloads the tables for it.
    void ApplyCheatLanguage(const std::string& language);
    std::string forcedLanguage() override { return ForcedLanguage; }

    /// The rating popup over the root canvas. A layout that cannot be built answers false at
    /// once, with a warning, so the race flow still goes on.
    void OpenRatePanel(std::function<void(bool liked)> choice) override;

    /// Follows the platform's real-name answers: an unverified player gets the verification
    /// flag, an anti-addiction result shows its notice. Nothing calls it in this build.
    void LauchRealNameSystem();
    /// The older start path once remote parameters have come: the hub and the tasks start,
    /// the boot scene's splash plays, then the login, the banner and the first scene through
    /// the transition scene. Nothing subscribes it in this build.
    void OnCloudParamsCallback();

    void OnCreate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

private:
    struct StartupState;

    Routine LoadStartupSceneAsync();
    void OnNoticeDone();
    void EnterGame();
    void ScheduleReminders();

    std::shared_ptr<StartupState> mStartup;
    EventToken mLanguageHook = 0;
    bool mDuplicate = false;             // a second application object, on its way out
    static const bool sResetRegistered;  // back to the start with every host
};
