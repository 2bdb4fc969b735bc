/*
 * Turns the simulation's command-line flags into SimulationOptions fields and supplies their help
 * text. ParseArgument splits an argument at its first equals sign and looks the value up in a name
 * table through Pick, except for the compliance flag, which has a small grammar of its own. The
 * choices named in the error messages and in Usage are written out separately from the tables, so
 * a new choice has to be added in each of those places.
 */
#include "platform/sim/SimulationOptions.h"

#include <charconv>

namespace {
// Matches the whole name, case included. On a miss `out` keeps its value, so a rejected flag
// leaves the earlier or default choice standing.
template <class E, size_t N>
bool Pick(std::string_view value, const std::pair<std::string_view, E> (&names)[N], E& out) {
    for (const auto& [name, choice] : names)
        if (value == name) {
            out = choice;
            return true;
        }
    return false;
}

constexpr std::pair<std::string_view, LoginChoice> sLoginNames[] = {
    {"ok", LoginChoice::Ok},           {"cancel", LoginChoice::Cancel},     {"error", LoginChoice::Error},
    {"timeout", LoginChoice::Timeout}, {"initfail", LoginChoice::InitFail}, {"noid", LoginChoice::NoOpenId}};
constexpr std::pair<std::string_view, AdsChoice> sAdsNames[] = {{"fill", AdsChoice::Fill},
                                                                {"nofill", AdsChoice::NoFill},
                                                                {"error", AdsChoice::Error},
                                                                {"hang", AdsChoice::Hang}};
constexpr std::pair<std::string_view, RewardedChoice> sRewardedNames[] = {
    {"finish", RewardedChoice::Finish}, {"close", RewardedChoice::Close}, {"fail", RewardedChoice::Fail}};
}  // namespace

SimulationOptions::FlagResult
SimulationOptions::ParseArgument(std::string_view argument, SimulationOptions& options, std::string& error) {
    // Without an equals sign `eq` is npos and the name is the whole argument. A bare "--login" is
    // therefore recognised and gets the missing-value error, while "--login=" goes on with an
    // empty value and is refused by the table lookup.
    const size_t eq = argument.find('=');
    const std::string_view name = argument.substr(0, eq);
    const bool known = name == "--login" || name == "--compliance" || name == "--ads" || name == "--rewarded";
    if (!known) return FlagResult::NotHandled;
    if (eq == std::string_view::npos) {
        error = std::string(name) + " needs a value, as " + std::string(name) + "=CHOICE (see --help)";
        return FlagResult::Error;
    }
    const std::string_view value = argument.substr(eq + 1);
    auto bad = [&](std::string_view expected) {
        error =
            std::string(name) + " takes " + std::string(expected) + ", got \"" + std::string(value) + "\"";
        return FlagResult::Error;
    };
    if (name == "--login") {
        if (!Pick(value, sLoginNames, options.login)) return bad("ok|cancel|error|timeout|initfail|noid");
    } else if (name == "--ads") {
        if (!Pick(value, sAdsNames, options.ads)) return bad("fill|nofill|error|hang");
    } else if (name == "--rewarded") {
        if (!Pick(value, sRewardedNames, options.rewarded)) return bad("finish|close|fail");
    } else {
        // Back to the defaults first, so a repeated flag replaces the earlier one entirely:
        // "late:9002" followed by "1000" gives a prompt 1000, with no lateness left over. The
        // defaults are also what remains when the value is rejected further down.
        options.complianceCode = 500;
        options.complianceLate = false;
        options.complianceAfterEntry.reset();
        if (value == "timeout") {
            options.complianceCode.reset();
            return FlagResult::Handled;
        }
        std::string_view codeText = value;
        bool late = false, afterEntry = false;
        if (value == "late") {
            // Plain "late" is shorthand for "late:500": a pass that arrives after the wait.
            codeText = "500";
            late = true;
        } else if (value.starts_with("late:")) {
            codeText = value.substr(5);
            late = true;
        } else if (value.starts_with("then:")) {
            // The code goes to complianceAfterEntry only, and complianceCode keeps the 500 set
            // above. So "then:1050" passes the first check and sends 1050 later.
            codeText = value.substr(5);
            afterEntry = true;
        }
        int code = 0;
        // from_chars stops at the first character that is not part of the number and still reports
        // success, so the end pointer has to be compared as well: "12x" reads 12 but leaves `ptr`
        // on the x and is refused. `ec` catches text with no number and values too large for an
        // int, and the empty check catches "late:" with nothing after it.
        const auto [ptr, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        if (codeText.empty() || ec != std::errc{} || ptr != codeText.data() + codeText.size())
            return bad("a whole-number result code, timeout, late, late:CODE or then:CODE");
        options.complianceLate = late;
        if (afterEntry)
            options.complianceAfterEntry = code;
        else
            options.complianceCode = code;
    }
    return FlagResult::Handled;
}

std::string SimulationOptions::Usage() {
    return "platform simulation (desktop stand-ins for the phone's services):\n"
           "  --login=ok|cancel|error|timeout|initfail|noid\n"
           "                                    account login: local player, player cancels, fails, the SDK\n"
           "                                    never finishes initialising, its initialisation fails with\n"
           "                                    code 1001 (configuration error), or the login returns an\n"
           "                                    account without an openId (default ok)\n"
           "  --compliance=CODE|timeout|late|late:CODE|then:CODE\n"
           "                                    compliance result code (500 passes; 1000 logged out,\n"
           "                                    1050 restricted, 9002 no real name), no answer, the answer\n"
           "                                    (500 or CODE) only after the game's 30 s wait, or a pass\n"
           "                                    followed 10 s later by CODE while playing (default 500)\n"
           "  --ads=fill|nofill|error|hang      every ad request: shows, has no fill, fails\n"
           "                                    (display ads off for the run), or never answers (default "
           "fill)\n"
           "  --rewarded=finish|close|fail      a shown rewarded video: pays out, is closed early,\n"
           "                                    or fails while playing (default finish)\n";
}
