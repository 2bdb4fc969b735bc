#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

/// A recorded performance for headless runs and tests: what the player does on which frame
/// (frames as the world's clock counts them, the first frame being 1). Builders chain.
class ScriptedInput {
public:
    ScriptedInput& Down(int frame, Vec2 position);
    ScriptedInput& Move(int frame, Vec2 position);
    ScriptedInput& Up(int frame, Vec2 position);
    /// Down on frame, up on the next one.
    ScriptedInput& Tap(int frame, Vec2 position);
    /// One move per frame after fromFrame, in a straight line, arriving at to on toFrame.
    ScriptedInput& Drag(int fromFrame, int toFrame, Vec2 from, Vec2 to);
    /// The back key pressed and released on frame.
    ScriptedInput& Back(int frame);
    ScriptedInput& Text(int frame, std::string text);
    ScriptedInput& Backspace(int frame);
    ScriptedInput& Enter(int frame);
    ScriptedInput& Scroll(int frame, Vec2 delta);

    /// In the order they were added.
    std::vector<InputEvent> EventsFor(int frame) const;
    /// The last frame with anything to do; 0 for an empty script.
    int lastFrame() const { return mEvents.empty() ? 0 : mEvents.rbegin()->first; }

    /// JSON: {"steps": [{"frame": 10, "down": [x, y]}, {"frame": 11, "drag": {"from": [x, y],
    /// "to": [x, y], "until": 20}}, {"frame": 21, "up": [x, y]}, {"frame": 30, "back": true}, ...]}
    /// with step kinds down, move, up, tap, drag, back, text, backspace, enter, scroll.
    /// Nullopt with error filled on anything it cannot read.
    static std::optional<ScriptedInput> Parse(std::string_view json, std::string& error);
    static std::optional<ScriptedInput> LoadFile(const std::string& path, std::string& error);

private:
    ScriptedInput& Add(int frame, InputEvent e);
    std::map<int, std::vector<InputEvent>> mEvents;
};
