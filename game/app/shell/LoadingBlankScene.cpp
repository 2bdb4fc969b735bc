#include "game/app/shell/LoadingBlankScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

void LoadingBlankScene::OnStart() {
    Log::Info("Loading Blank Scene: release resources.");
    // Memory is freed as soon as the last holder lets go; there is no collector to run.
    world().Service<Resources>().UnloadUnused();
}
