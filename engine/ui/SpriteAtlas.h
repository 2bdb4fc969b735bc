#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

/// Sprites packed in one texture, looked up by name.
// TODO(resources): the atlas loader in engine/resources fills this from the atlas asset
// (texture path plus a sprite table with rects, borders, pivots and pixels per unit).
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : mName(std::move(name)) {}

    const std::string& name() const { return mName; }
    /// A second sprite of the same name replaces the first.
    void Add(std::shared_ptr<Sprite> sprite);
    /// Null when the atlas has no sprite of that name.
    SpriteHandle GetSprite(std::string_view name) const;
    size_t spriteCount() const { return mSprites.size(); }

private:
    std::string mName;
    std::map<std::string, SpriteHandle, std::less<>> mSprites;
};
