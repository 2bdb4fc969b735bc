/*
 * Reads the finish line from its entry and, if localisation is wanted, puts the current language's
 * texture on the first mesh renderer found beneath it.
 */
#include "game/world/MapElementTerminal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "game/data/GameManager.h"

void MapElementTerminal::Serialize(const LevelMapEntry& entry) {
    MapElement::Serialize(entry);
    if (!needLocalize) return;
    MeshRenderer* banner = object().GetComponentInChildren<MeshRenderer>(true);
    if (!banner) return;
    const std::string path = GameManager::GetText(sBannerTextKey);
    // If nothing loads from the path, the banner's texture is cleared rather than left at the
    // template's.
    auto texture = world().Service<Resources>().Load<TextureAsset>(path);
    // The renderer's own instance, so the shared banner material keeps its look elsewhere.
    if (auto material = banner->material()) material->setMainTexture(texture ? texture->texture() : nullptr);
}
