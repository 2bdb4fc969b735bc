/*
 * Keeps sprites under their own names; a null sprite is ignored and a failed lookup gives null.
 */
#include "engine/ui/SpriteAtlas.h"

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    const std::string key = sprite->name;
    mSprites[key] = std::move(sprite);
}

SpriteHandle SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = mSprites.find(name);
    return it == mSprites.end() ? nullptr : it->second;
}
