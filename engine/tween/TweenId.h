#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EngineObject.h"
#include "engine/core/ObjectSlots.h"

/// What tweens are grouped by for kill, pause and play: nothing, a string, an int or an
/// object's identity. Ids of different kinds never match each other.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : mKind(Kind::Int), mInt(value) {}
    TweenId(const char* text) : mKind(Kind::Text), mText(text ? text : "") {}
    TweenId(std::string_view text) : mKind(Kind::Text), mText(text) {}
    TweenId(std::string text) : mKind(Kind::Text), mText(std::move(text)) {}
    /// By identity: stays distinct from every other object even after this one is destroyed.
    TweenId(const EngineObject* object);
    TweenId(const EngineObject& object) : TweenId(&object) {}

    bool IsSet() const { return mKind != Kind::None; }
    bool operator==(const TweenId& other) const;

private:
    enum class Kind : uint8_t { None, Int, Text, Object };
    Kind mKind = Kind::None;
    int mInt = 0;
    std::string mText;
    ObjectSlots::Handle mObject;
};
