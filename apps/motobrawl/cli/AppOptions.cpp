/*
 * Turns the command line into an AppOptions value and answers what main asks of it before the game
 * starts. Parse walks the arguments once, offers each to SimulationOptions first and then to its
 * own chain of flags, and gives up at the first bad one. CanRun judges combinations that Parse
 * accepts flag by flag; Parse does not call it, so a caller has to run both. ChooseSeed settles
 * the random seed and logs it.
 */
#include "apps/motobrawl/cli/AppOptions.h"

#include <charconv>
#include <random>

#include "engine/core/Log.h"

namespace {
// Succeeds only if the whole text is one number: from_chars must report no error and stop exactly
// at the end, so "12x", " 12", "+12" and an empty text fail. For an unsigned T a minus sign fails
// too, which gives --seed its non-negative rule. "12x" still leaves 12 in out, so a caller must
// drop out when this returns false.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}
}  // namespace

std::string AppOptions::Usage() {
    return "usage: motobrawl [options]\n"
           "  --headless         run without a window at a fixed frame time (1/60 s)\n"
           "  --frames N         stop after N frames (N > 0)\n"
           "  --data-dir DIR     where saves and logs go (default: the user's data directory)\n"
           "  --assets DIR       the asset folder to load from\n"
           "  --seed N           seed of the random source, so a run repeats (default: a fresh\n"
           "                     seed each run, logged at start)\n"
           "  --screenshot FILE  write the last frame as PNG (with --frames N; needs a window)\n"
           "  --input FILE       play scripted touches and keys from a JSON file\n"
           "  --size WxH         screen size in pixels, windowed or headless (default 540x960)\n"
           "  --safe-area L,T,R,B  pixels a phone cuts off each edge, or a phone shape: " +
           SafeAreaInsets::ShapeNames() +
           "\n"
           "  --help             show this text\n" +
           SimulationOptions::Usage();
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // ParseArgument is given this one argument and not the next, so a simulation flag has to
        // carry any value inside it. A result other than Error or Handled falls through to the
        // flags below.
        const auto simulated = SimulationOptions::ParseArgument(args[i], o.simulation, error);
        if (simulated == SimulationOptions::FlagResult::Error) return std::nullopt;
        if (simulated == SimulationOptions::FlagResult::Handled) continue;
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so --data-dir=a=b gives the flag --data-dir and the value a=b.
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Takes the text after '=' if there was one, else the next argument, which ++i consumes so
        // that the loop does not read it as a flag. The next argument is taken whatever it looks
        // like: in "--frames --help" the value is "--help", which then fails as a number.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Takes no value, so --headless=1 runs down the chain and ends as an unknown option.
        if (flag == "--headless" && !inlineValue) {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is the default for "no limit" and cannot be asked for by hand.
            if (!ParseNumber(v, o.frames) || o.frames <= 0) {
                error = "--frames needs a positive whole number, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a non-negative whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            // Kept apart from the number because 0 is both a valid seed and the field's default.
            o.seedGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (flag == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (flag == "--input") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (flag == "--size") {
            if (!value(v)) return std::nullopt;
            // Only the first 'x' splits: "540x960x2" leaves "960x2" as the height, which
            // ParseNumber refuses.
            const size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                error = "--size needs WIDTHxHEIGHT in pixels, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--safe-area") {
            if (!value(v)) return std::nullopt;
            auto insets = SafeAreaInsets::Parse(v, error);
            if (!insets) {
                error = "--safe-area: " + error;
                return std::nullopt;
            }
            o.safeArea = *insets;
        } else {
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    // Copied after the loop, so the simulation learns of --headless wherever it stood among the
    // arguments.
    o.simulation.headless = o.headless;
    return o;
}

bool AppOptions::CanRun(std::string& error) const {
    if (headless && !screenshot.empty()) {
        error = "--screenshot needs a window: a headless run draws nothing (drop --headless; without a "
                "display, run under xvfb-run)";
        return false;
    }
    return true;
}

uint64_t AppOptions::SystemEntropy() {
    std::random_device device;
    // random_device gives 32 bits a draw, so two draws fill the two halves. The cast has to come
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    return (uint64_t(device()) << 32) ^ uint64_t(device());
}

uint64_t AppOptions::ChooseSeed(const std::function<uint64_t()>& entropy) const {
    // entropy is called only if no seed was given.
    const uint64_t chosen = seedGiven ? seed : entropy();
    Log::Info("[App] random seed {} ({}); repeat this run with --seed {}", chosen,
              seedGiven ? "from --seed" : "drawn at start", chosen);
    return chosen;
}
