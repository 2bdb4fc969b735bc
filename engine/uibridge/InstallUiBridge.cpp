/*
 * Requests both bridge services from the world; their constructors hook them into the frame loop.
 */
#include "engine/uibridge/InstallUiBridge.h"

#include "engine/core/World.h"
#include "engine/uibridge/UiCanvasRenderer.h"
#include "engine/uibridge/UiInputFeed.h"

void InstallUiBridge(World& world) {
    world.Service<UiInputFeed>();
    world.Service<UiCanvasRenderer>();
}
