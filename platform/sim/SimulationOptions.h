#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class LoginChoice { Ok, Cancel, Error, Timeout, InitFail, NoOpenId };
enum class AdsChoice { Fill, NoFill, Error, Hang };
enum class RewardedChoice { Finish, Close, Fail };

/// How the desktop simulation of the platform answers, chosen on the command
/// line so that every dialog the game can show is reachable by hand.
struct SimulationOptions {
    enum class FlagResult { Handled, NotHandled, Error };

    LoginChoice login = LoginChoice::Ok;
    std::optional<int> complianceCode = 500;  // nullopt: the check never answers
    /// The answer comes only after the gate has given up waiting for it.
    bool complianceLate = false;
    /// Sent once, a while after the first check has passed: the platform's verdict changing mid-game.
    std::optional<int> complianceAfterEntry;
    AdsChoice ads = AdsChoice::Fill;
    RewardedChoice rewarded = RewardedChoice::Finish;
    /// Set from the app's --headless: answers come on the next frame instead of after a short pause.
    bool headless = false;

    /// One "--name=value" argument. NotHandled leaves it to the caller; Error fills `error`.
    static FlagResult ParseArgument(std::string_view argument, SimulationOptions& options,
                                    std::string& error);
    /// Lines for the app's --help, one per flag.
    static std::string Usage();

    /// Real seconds before a simulated answer arrives in a window; headless runs answer next frame.
    double AnswerDelaySeconds() const { return headless ? 0.0 : 0.5; }

    /// Real seconds before a late compliance answer: past the gate's 30 s wait.
    static constexpr double sLateComplianceSeconds = 35.0;
    /// Real seconds between the pass and the code that follows it, time enough to be in the game.
    static constexpr double sAfterEntrySeconds = 10.0;
};
