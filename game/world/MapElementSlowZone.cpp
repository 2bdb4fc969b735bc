#include "game/world/MapElementSlowZone.h"

// The motorcycle reads the zone's fields on contact; the zone itself only stays put.
