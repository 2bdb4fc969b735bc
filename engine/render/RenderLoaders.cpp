/*
 * Registers the texture loader unless the store already has one, so repeat calls change nothing.
 */
#include "engine/render/RenderLoaders.h"

#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"

void RegisterRenderLoaders(Resources& resources) {
    if (!resources.HasLoader<TextureAsset>()) TextureAsset::RegisterLoader(resources);
}
