#include "engine/registry/RegisterEngineComponents.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/tween/RegisterTweenComponents.h"
#include "engine/ui/RegisterUiComponents.h"

void RegisterEngineComponents(World& world) {
    RegisterUiComponents(world);
    RegisterTweenComponents(world);
    RegisterAnimComponents(world);
    RegisterPhysicsComponents(world);
}
