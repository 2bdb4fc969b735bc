/*
 * Writes a theme's fog colour and skybox into the current world's render settings; a theme without
 * a template row gets its skybox cleared to null.
 */
#include "game/world/ThemeEnvironment.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "game/data/Theme.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/world/ThemePacks.h"

void ThemeEnvironment::SetupGlobalEnvironment(const Theme& theme) {
    RenderSettings& settings = World::Current().Service<Graphics>().settings();
    settings.fogColor = theme.fogColor();
    const auto& row = theme.themeTemplate();
    settings.skybox = row ? ThemePacks::LoadSkybox(row->skybox) : nullptr;
}
