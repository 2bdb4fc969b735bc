/*
 * Reads a JSON index of sprites into an atlas asset and registers that reader as a resource
 * loader. FromJsonText() first checks the index as a whole and returns null if the sprites object
 * or the texture size is unusable; after that, an entry with a bad rect costs only that sprite.
 * Each accepted sprite gets the shared texture path and size along with its own rect, border,
 * pivot and scale.
 */
#include "engine/ui/SpriteAtlasAsset.h"

#include <string>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

// Keeps the trailing slash so that a file name can be appended: "ui/icons.json" gives "ui/", and a
// path without a slash gives an empty string.
std::string Folder(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads [a, b] or [a, b, c, d] of numbers; false when the value is anything else.
template <size_t N> bool Numbers(const nlohmann::json& value, float (&out)[N]) {
    if (!value.is_array() || value.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlasAsset> SpriteAtlasAsset::FromJsonText(std::string_view text,
                                                                 std::string_view path) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    // Atlases share .json with data assets: a file that is no atlas index is declined quietly
    // (the data-asset loader reports broken JSON), so checking every JSON file stays clean.
    if (!json.is_object() || !json.contains("sprites")) return nullptr;
    // The key must be known to exist here: operator[] on a const json object does not insert a
    // missing key, and reading one is undefined.
    if (!json["sprites"].is_object()) {
        Log::Warning("[UI] sprite atlas \"{}\": \"sprites\" is not an object; not loaded", path);
        return nullptr;
    }
    const std::string textureName = JsonRecord::String(json, "atlas").ValueOr(LastSegment(path));
    // The texture name is relative to the index's folder: "icons.png" in "ui/icons.json" becomes
    // "ui/icons.png".
    const std::string texture = Folder(path) + textureName;
    const float width = float(JsonRecord::Int(json, "width").ValueOr(0));
    const float height = float(JsonRecord::Int(json, "height").ValueOr(0));
    // A missing size arrives here as 0. Without a real size, uvRect() would map each sprite to the
    // whole texture.
    if (width <= 0.0f || height <= 0.0f) {
        Log::Warning("[UI] sprite atlas \"{}\" has no positive integer width and height; not loaded", path);
        return nullptr;
    }

    auto atlas = std::make_shared<SpriteAtlas>(LastSegment(path));
    for (const auto& [name, entry] : json["sprites"].items()) {
        const auto x = JsonRecord::Int(entry, "x"), y = JsonRecord::Int(entry, "y");
        const auto w = JsonRecord::Int(entry, "width"), h = JsonRecord::Int(entry, "height");
        if (!x.HasValue() || !y.HasValue() || !w.HasValue() || !h.HasValue()) {
            Log::Warning(
                "[UI] sprite atlas \"{}\": sprite \"{}\" lacks an integer x, y, width or height; skipped",
                path, name);
            continue;
        }
        const Rect rect(float(*x.value), float(*y.value), float(*w.value), float(*h.value));
        // Touching the edge is allowed: in a texture 256 wide, x 224 with width 32 fits and x 225
        // does not. This keeps the texture coordinates within 0..1.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + rect.width > width ||
            rect.y + rect.height > height) {
            Log::Warning("[UI] sprite atlas \"{}\": sprite \"{}\" lies outside the {}x{} texture; skipped",
                         path, name, width, height);
            continue;
        }
        // Filled field by field rather than by Sprite::Create(), which takes a pixel texture: here
        // the texture is a path, and pixels stays null.
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->textureSize = Vec2(width, height);
        sprite->rect = rect;
        float border[4] = {0, 0, 0, 0};
        if (entry.contains("border") && !Numbers(entry["border"], border))
            Log::Warning("[UI] sprite atlas \"{}\": sprite \"{}\" border is not four numbers; no border",
                         path, name);
        sprite->border = Vec4(border[0], border[1], border[2], border[3]);
        float pivot[2] = {0.5f, 0.5f};
        if (entry.contains("pivot") && !Numbers(entry["pivot"], pivot))
            Log::Warning("[UI] sprite atlas \"{}\": sprite \"{}\" pivot is not two numbers; centred", path,
                         name);
        sprite->pivot = Vec2(pivot[0], pivot[1]);
        const float pixelsPerUnit = JsonRecord::Float(entry, "pixelsPerUnit").ValueOr(sprite->pixelsPerUnit);
        // A zero or negative scale is ignored and the sprite's default of 100 stays.
        if (pixelsPerUnit > 0.0f) sprite->pixelsPerUnit = pixelsPerUnit;
        atlas->Add(std::move(sprite));
    }
    // The atlas is returned even if each of its entries was skipped, so a non-null asset can be
    // empty.
    return std::make_shared<SpriteAtlasAsset>(std::move(atlas));
}

void SpriteAtlasAsset::RegisterLoader(Resources& resources) {
    // The index is plain JSON, so it shares the extension with text and data assets; a typed
    // load picks the kind.
    resources.RegisterLoader<SpriteAtlasAsset>("SpriteAtlas", {"json"}, [](const ResourceFile& file) {
        const std::optional<std::string> text = file.ReadAll();
        return text ? FromJsonText(*text, file.path) : nullptr;
    });
}
