#include "platform/simui/InstallDesktopAdPresenter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "platform/simui/DesktopAdPresenter.h"

DesktopAdPresenter& InstallDesktopAdPresenter(World& world) {
    if (DesktopAdPresenter* existing = world.FindObjectOfType<DesktopAdPresenter>(true)) return *existing;
    // Expand keeps the whole 1080 × 1920 layout on screen in a window of any shape.
    Canvas* canvas = Canvas::CreateOverlay(world, "DesktopAdPresenter", DesktopAdPresenter::sSortingOrder,
                                           Vec2(1080.0f, 1920.0f), ScreenMatchMode::Expand);
    SceneObject& root = canvas->object();
    world.KeepAcrossLoads(&root);
    // The game's scenes need not bring an event system, and a scene's own one leaves
    // with the scene; the placeholders must stay pressable throughout.
    root.AddComponent<EventSystem>();
    return *root.AddComponent<DesktopAdPresenter>();
}
