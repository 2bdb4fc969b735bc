#pragma once
#include <string>

#include "engine/math/Vec2.h"

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    Text,
    Backspace,
    Enter,
    BackDown,
    BackUp
};

/// One thing the player did. Pointer positions are screen pixels from the bottom left.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;     // pointer events
    Vec2 scroll;       // wheel notches; +y away from the player
    std::string text;  // typed text (UTF-8)
};
