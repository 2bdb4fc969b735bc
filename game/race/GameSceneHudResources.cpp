/*
 * Turns a data asset of template paths into a holder of loaded templates, and picks the HUD
 * template from that holder or from a fixed default path; each load goes through the current
 * world's resource service and fills a new holder.
 */
#include "game/race/GameSceneHudResources.h"

#include <string>

#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"

std::shared_ptr<GameSceneHudResources> GameSceneHudResources::Load() {
    Resources& resources = World::Current().Service<Resources>();
    const auto asset = resources.Load<DataAsset>(sPath);
    if (!asset || !asset->data().is_object()) return nullptr;
    const auto& data = asset->data();
    // An absent key or a value that is not a string gives null for that field alone, so the other
    // templates still load.
    auto field = [&](const char* name) -> std::shared_ptr<ObjectTemplate> {
        const auto it = data.find(name);
        if (it == data.end() || !it->is_string()) return nullptr;
        return resources.Load<ObjectTemplate>(it->get<std::string>());
    };
    auto holder = std::make_shared<GameSceneHudResources>();
    holder->inGameNode = field("inGameNode");
    holder->bossNode = field("bossNode");
    holder->gameBox = field("gameBox");
    holder->inGameHud = field("inGameHud");
    return holder;
}

std::shared_ptr<ObjectTemplate> GameSceneHudResources::ResolveHud() {
    if (const auto holder = Load(); holder && holder->inGameHud) return holder->inGameHud;
    return World::Current().Service<Resources>().Load<ObjectTemplate>(sDefaultHudPath);
}
