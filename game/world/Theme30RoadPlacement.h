#pragma once

class GameWorldMap;
class MapElement;

/// Puts map elements on the forked road while the map spawns a level.
class Theme30RoadPlacement {
public:
    Theme30RoadPlacement() = delete;
    /// Obstacles, pedestrians, accelerators, jumping platforms, vehicles and slow zones.
    static bool ShouldBind(const MapElement* element);
    /// Accelerators and slow zones, which lie flat on the road.
    static bool ShouldSnapToRoad(const MapElement* element);
    /// True once the element stands on a spawned piece of the forked road; false leaves it
    /// waiting where the file put it, for the map to try again when more road exists.
    static bool Bind(GameWorldMap& map, MapElement& element);
};
