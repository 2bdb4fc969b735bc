#pragma once
#include <memory>
#include <string_view>

#include "engine/resources/Resource.h"

class Resources;
class SpriteAtlas;

/// A sprite atlas loaded by resource path from its index (NAME.json, as tools/spritegen writes
/// it): {"atlas": texture name beside the index, "width", "height" (pixels), "sprites": {name:
/// {"x", "y", "width", "height" (pixels, origin bottom-left), "border": [l, b, r, t],
/// optional "pivot": [x, y] (0..1) and "pixelsPerUnit"}}}. The sprites name the texture by its
/// resource path, which is what the UI binds.
class SpriteAtlasAsset final : public Resource {
public:
    explicit SpriteAtlasAsset(std::shared_ptr<SpriteAtlas> atlas) : mAtlas(std::move(atlas)) {}

    /// Never null for a loaded asset.
    const std::shared_ptr<SpriteAtlas>& atlas() const { return mAtlas; }

    /// Null without a warning for JSON that is no atlas index (no "sprites" member): atlases
    /// share the extension with data assets. Null after a "[UI]" warning naming `path` for a
    /// bad index; single bad sprites are skipped with a warning. `path` is the index's
    /// resource path: the texture lies in the same folder.
    static std::shared_ptr<SpriteAtlasAsset> FromJsonText(std::string_view text, std::string_view path);
    static void RegisterLoader(Resources& resources);

private:
    std::shared_ptr<SpriteAtlas> mAtlas;
};
