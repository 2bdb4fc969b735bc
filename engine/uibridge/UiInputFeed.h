#pragma once
#include "engine/core/WorldService.h"
#include "engine/math/Vec2.h"

class World;

/// Hands each frame's input to the interface: at the input stage, right after Input has
/// applied the frame's events and before any component updates, every pointer press, move,
/// release and wheel step, typed text, backspace and enter goes to the current event
/// system, in the order the player did them.
class UiInputFeed final : public WorldService {
public:
    explicit UiInputFeed(World& world);
    ~UiInputFeed() override;
    UiInputFeed(const UiInputFeed&) = delete;
    UiInputFeed& operator=(const UiInputFeed&) = delete;

private:
    void Feed();

    World& mWorld;
    int mHook = 0;
    Vec2 mPointer;  // screen pixels; where wheel steps happen
};
