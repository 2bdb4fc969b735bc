/*
 * Registers the shell's components by name in the world's component registry, which has to happen
 * before a scene or template that uses those names is loaded.
 */
#include "game/app/shell/RegisterShellTypes.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/LoadingBlankScene.h"
#include "game/app/shell/LoadingSceneFade.h"
#include "game/app/shell/PopupPanel.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/app/shell/ZelvadNativeSlot.h"
#include "game/app/shell/ZelvadPopupLease.h"
#include "game/app/shell/ZelvadRewardAds.h"

void RegisterShellTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The string is the name that files refer to, so it must stay the same when the class is
    // renamed. The image is exposed through its getter and setter, so assigning it runs the
    // setter's code.
    registry.Register<LoadingSceneFade>("LoadingSceneFade")
        .Property("image", &LoadingSceneFade::image, &LoadingSceneFade::setImage);
    registry.Register<LoadingBlankScene>("LoadingBlankScene");
    // Exposed as a plain member, so no code of the button runs when the value is assigned.
    registry.Register<CustomButton>("CustomButton")
        .Field("NeedClickUpSound", &CustomButton::NeedClickUpSound);
    registry.Register<PopupPanel>("PopupPanel");
    registry.Register<ZelvadDisplayAds>("ZelvadDisplayAds");
    registry.Register<ZelvadPopupLease>("ZelvadPopupLease");
    registry.Register<ZelvadNativeSlot>("ZelvadNativeSlot");
    registry.Register<ZelvadRewardAds>("ZelvadRewardAds");
}
