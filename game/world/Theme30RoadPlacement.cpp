#include "game/world/Theme30RoadPlacement.h"

#include "engine/core/Transform.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElementAccelerator.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "game/world/MapElementObstacle.h"
#include "game/world/MapElementSlowZone.h"

bool Theme30RoadPlacement::ShouldBind(const MapElement* element) {
    if (!element) return false;
    // Vehicles and pedestrians have no classes of their own yet; their kind numbers stand in.
    const MapElementType type = element->type();
    return dynamic_cast<const MapElementObstacle*>(element) ||
           dynamic_cast<const MapElementAccelerator*>(element) ||
           dynamic_cast<const MapElementJumpingPlatform*>(element) ||
           dynamic_cast<const MapElementSlowZone*>(element) || type == MapElementType::Vehicle ||
           type == MapElementType::Walker;
}

bool Theme30RoadPlacement::ShouldSnapToRoad(const MapElement* element) {
    return dynamic_cast<const MapElementAccelerator*>(element) ||
           dynamic_cast<const MapElementSlowZone*>(element);
}

bool Theme30RoadPlacement::Bind(GameWorldMap& map, MapElement& element) {
    // TODO(forked-road placement): turn, fit and set the element down on its branch. Until
    // then it stays where the file put it, and only waits while its piece is not spawned.
    int32_t piece = 0;
    float localZ = 0, originX = 0;
    return map.TryGetTheme30Road(element.transform().position(), piece, localZ, originX);
}
