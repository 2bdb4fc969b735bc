/*
 * Fans one call out to the engine's modules: six take the world to register their components, then
 * three take its Resources service to register their loaders.
 */
#include "engine/registry/RegisterEngineComponents.h"

#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/World.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/tween/RegisterTweenComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiLoaders.h"

void RegisterEngineComponents(World& world) {
    RegisterUiComponents(world);
    RegisterTweenComponents(world);
    RegisterAnimComponents(world);
    RegisterPhysicsComponents(world);
    RegisterRenderComponents(world);
    RegisterAudioComponents(world);
    // The loaders go into this world's own Resources, so a second world needs its own call to gain
    // them.
    Resources& resources = world.Service<Resources>();
    RegisterRenderLoaders(resources);
    RegisterAudioLoaders(resources);
    RegisterUiLoaders(resources);
}
