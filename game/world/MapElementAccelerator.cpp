#include "game/world/MapElementAccelerator.h"

// The kind has no behaviour of its own: its template carries the layer-13 collider the
// motorcycle reacts to.
