/*
 * Builds a table of input events keyed by frame number, either through chained calls or from JSON,
 * and hands them out a frame at a time. The builders all end in Add, and Parse goes through the
 * same builders, so a script from a file behaves like one built in code. LoadFile only reads the
 * text and passes it to Parse.
 */
#include "engine/input/ScriptedInput.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

ScriptedInput& ScriptedInput::Add(int frame, InputEvent e) {
    // The first event for a frame creates its list; later ones go behind it, which keeps their
    // order.
    mEvents[frame].push_back(std::move(e));
    return *this;
}

ScriptedInput& ScriptedInput::Down(int frame, Vec2 p) {
    return Add(frame, {InputEventType::PointerDown, p, {}, {}});
}
ScriptedInput& ScriptedInput::Move(int frame, Vec2 p) {
    return Add(frame, {InputEventType::PointerMove, p, {}, {}});
}
ScriptedInput& ScriptedInput::Up(int frame, Vec2 p) {
    return Add(frame, {InputEventType::PointerUp, p, {}, {}});
}
ScriptedInput& ScriptedInput::Tap(int frame, Vec2 p) {
    // A tap on frame 10 presses on 10 and releases on 11, so the pointer is held between the two.
    return Down(frame, p).Up(frame + 1, p);
}
ScriptedInput& ScriptedInput::Drag(int fromFrame, int toFrame, Vec2 from, Vec2 to) {
    const int span = toFrame - fromFrame;
    // With no frames to spread over, the loop would add nothing and the pointer would never reach
    // its target, so one move goes there directly.
    if (span <= 0) return Move(toFrame, to);
    // A drag from frame 10 to 14 between x = 0 and x = 100 moves to 25, 50, 75 and 100 on frames
    // 11 to 14. It adds no press or release.
    for (int f = fromFrame + 1; f <= toFrame; ++f)
        Move(f, Vec2::LerpUnclamped(from, to, float(f - fromFrame) / float(span)));
    return *this;
}
ScriptedInput& ScriptedInput::Back(int frame) {
    // Press must come before release, because Input ignores a release of a back key that is not
    // held.
    Add(frame, {InputEventType::BackDown, {}, {}, {}});
    return Add(frame, {InputEventType::BackUp, {}, {}, {}});
}
ScriptedInput& ScriptedInput::Text(int frame, std::string text) {
    return Add(frame, {InputEventType::Text, {}, {}, std::move(text)});
}
ScriptedInput& ScriptedInput::Backspace(int frame) {
    return Add(frame, {InputEventType::Backspace, {}, {}, {}});
}
ScriptedInput& ScriptedInput::Enter(int frame) {
    return Add(frame, {InputEventType::Enter, {}, {}, {}});
}
ScriptedInput& ScriptedInput::Scroll(int frame, Vec2 delta) {
    return Add(frame, {InputEventType::Scroll, {}, delta, {}});
}

std::vector<InputEvent> ScriptedInput::EventsFor(int frame) const {
    // find, unlike operator[], adds no empty entry for a frame without events.
    const auto it = mEvents.find(frame);
    return it == mEvents.end() ? std::vector<InputEvent>{} : it->second;
}

namespace {

bool ReadPoint(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string& error) {
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "input script is not valid JSON";
        return std::nullopt;
    }
    // A document that is not an object and one without the key both end up as end(), so one test
    // covers them.
    const auto steps = doc.is_object() ? doc.find("steps") : doc.end();
    if (steps == doc.end() || !steps->is_array()) {
        error = "input script needs a \"steps\" array";
        return std::nullopt;
    }
    ScriptedInput script;
    for (size_t i = 0; i < steps->size(); ++i) {
        const auto& s = (*steps)[i];
        // Steps are counted from 0, so a fault in the second one reads "input step 1". The steps
        // already built are dropped with the local script.
        auto fail = [&](const std::string& why) {
            error = "input step " + std::to_string(i) + ": " + why;
            return std::nullopt;
        };
        // The tests run left to right, since operator[] on a const object needs the key to exist.
        // A frame written as 10.0 is refused because it is not an integer.
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer() ||
            s["frame"].get<int>() < 1)
            return fail("needs a \"frame\" of 1 or more");
        const int frame = s["frame"].get<int>();
        Vec2 p;
        // The first matching key in this chain wins: a step with both "down" and "up" only
        // presses.
        if (s.contains("down")) {
            if (!ReadPoint(s["down"], p)) return fail("\"down\" takes [x, y]");
            script.Down(frame, p);
        } else if (s.contains("move")) {
            if (!ReadPoint(s["move"], p)) return fail("\"move\" takes [x, y]");
            script.Move(frame, p);
        } else if (s.contains("up")) {
            if (!ReadPoint(s["up"], p)) return fail("\"up\" takes [x, y]");
            script.Up(frame, p);
        } else if (s.contains("tap")) {
            if (!ReadPoint(s["tap"], p)) return fail("\"tap\" takes [x, y]");
            script.Tap(frame, p);
        } else if (s.contains("drag")) {
            const auto& d = s["drag"];
            Vec2 from, to;
            if (!d.is_object() || !d.contains("from") || !d.contains("to") || !ReadPoint(d["from"], from) ||
                !ReadPoint(d["to"], to) || !d.contains("until") || !d["until"].is_number_integer())
                return fail("\"drag\" takes {\"from\": [x, y], \"to\": [x, y], \"until\": frame}");
            // An "until" at or before the step's frame gives a single move on the "until" frame.
            script.Drag(frame, d["until"].get<int>(), from, to);
        } else if (s.contains("back")) {
            // Only the key's presence matters here, so even "back": false presses the key;
            // "backspace" and "enter" work the same way.
            script.Back(frame);
        } else if (s.contains("text")) {
            if (!s["text"].is_string()) return fail("\"text\" takes a string");
            script.Text(frame, s["text"].get<std::string>());
        } else if (s.contains("backspace")) {
            script.Backspace(frame);
        } else if (s.contains("enter")) {
            script.Enter(frame);
        } else if (s.contains("scroll")) {
            if (!ReadPoint(s["scroll"], p)) return fail("\"scroll\" takes [dx, dy]");
            script.Scroll(frame, p);
        } else {
            return fail("no known action (down, move, up, tap, drag, back, text, backspace, enter, scroll)");
        }
    }
    return script;
}

std::optional<ScriptedInput> ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input script " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}
