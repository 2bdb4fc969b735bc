/*
 * Looks a name up in the atlases in sLookupOrder, then as a loose texture under "UI/" that it
 * wraps in a sprite. sAtlas keeps one entry per atlas kind with the sprites asked of it, and
 * sLookup sits above it with the final answer per name. Both maps are static, so the callback
 * registered with HostStatics empties them.
 */
#include "game/app/kit/UiAtlas.h"

#include "engine/core/HostStatics.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlasAsset.h"

namespace {
constexpr float sLooseTexturePixelsPerUnit = 100.0f;
}  // namespace

const bool UiAtlas::sResetRegistered = HostStatics::Add([] {
    sAtlas.clear();
    sLookup.clear();
});

std::string_view UiAtlas::AtlasName(AtlasType kind) {
    switch (kind) {
    case AtlasType::game:
        return "game";
    case AtlasType::motor:
        return "motor";
    case AtlasType::arms:
        return "arms";
    }
    return {};
}

SpriteHandle UiAtlas::GetSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto stored = sLookup.find(name);
    // An entry holding null is an earlier miss and falls through to a new search. That is also why
    // results are stored with insert_or_assign below: a plain insert would keep the old null.
    if (stored != sLookup.end() && stored->second) return stored->second;

    for (AtlasType kind : sLookupOrder) {
        if (SpriteHandle sprite = GetSprite(kind, name)) {
            sLookup.insert_or_assign(std::string(name), sprite);
            return sprite;
        }
    }

    // No single-sprite resource kind exists: a loose "UI/<name>" is a texture, shown whole.
    SpriteHandle found;
    const std::string path = "UI/" + std::string(name);
    if (const auto asset = World::Current().Service<Resources>().Load<TextureAsset>(path)) {
        const Texture& texture = *asset->texture();
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(name);
        sprite->texture = texture.name().empty() ? path : texture.name();
        sprite->textureSize = Vec2(float(texture.width()), float(texture.height()));
        sprite->rect = Rect(0.0f, 0.0f, float(texture.width()), float(texture.height()));
        sprite->pivot = Vec2(0.5f, 0.5f);
        sprite->pixelsPerUnit = sLooseTexturePixelsPerUnit;
        found = std::move(sprite);
    }
    sLookup.insert_or_assign(std::string(name), found);
    return found;
}

SpriteHandle UiAtlas::GetSprite(AtlasType kind, std::string_view name) {
    auto entry = sAtlas.find(kind);
    if (entry == sAtlas.end()) {
        SpriteAtlasInfo info;
        const std::string path = "UI/" + std::string(AtlasName(kind));
        if (const auto asset = World::Current().Service<Resources>().Load<SpriteAtlasAsset>(path))
            info.spriteAtlas = asset->atlas();
        // The entry is added even when the load fails, so a missing atlas is tried once and then
        // answers null until the reset.
        entry = sAtlas.emplace(kind, std::move(info)).first;
    }
    SpriteAtlasInfo& info = entry->second;
    if (!info.spriteAtlas) return nullptr;
    auto sprite = info.sprites.find(name);
    // A name the atlas lacks is kept as null too, so when the by-name search repeats after a miss,
    // this part costs only map lookups.
    if (sprite == info.sprites.end())
        sprite = info.sprites.emplace(std::string(name), info.spriteAtlas->GetSprite(name)).first;
    return sprite->second;
}
