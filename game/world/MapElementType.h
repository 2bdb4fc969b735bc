#pragma once

/// The kind of a placed level element; the numbers are stored in tools and saves.
enum class MapElementType {
    Accelerator = 0,
    JumpingPlatform = 1,
    Terminal = 2,
    Vehicle = 3,
    Walker = 4,
    AirBlock = 5,
    Gem = 6,
    Obstacle = 7,
    SlowZone = 8,
    Animated = 9,
};
