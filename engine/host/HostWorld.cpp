#include "engine/host/HostWorld.h"

#include "engine/core/World.h"
#include "engine/host/SafeAreaInsets.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/uibridge/InstallUiBridge.h"

namespace {
constexpr const char* sEventSystemName = "HostEventSystem";
}

void PrepareHostWorld(World& world) {
    InstallUiBridge(world);
    for (const SceneObject* object : world.persistentScene().roots())
        if (object->IsAlive() && object->name() == sEventSystemName) return;
    // A scene's own event system leaves with the scene; this one lets the pointer reach
    // whatever interface is up, between loads too.
    SceneObject* object = world.CreateObject(sEventSystemName);
    world.KeepAcrossLoads(object);
    object->AddComponent<EventSystem>();
}

void ApplyHostScreen(World& world, int width, int height, const SafeAreaInsets& safeArea) {
    world.Service<Graphics>().SetScreenSize(width, height);
    Screen& screen = world.Service<Screen>();
    screen.SetSize(width, height);
    safeArea.ApplyTo(screen);
}
