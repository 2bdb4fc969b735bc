/*
 * Registers the sprite atlas loader unless one is present, so repeated calls add nothing.
 */
#include "engine/ui/UiLoaders.h"

#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlasAsset.h"

void RegisterUiLoaders(Resources& resources) {
    if (!resources.HasLoader<SpriteAtlasAsset>()) SpriteAtlasAsset::RegisterLoader(resources);
}
