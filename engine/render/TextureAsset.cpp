/*
 * Turns a png resource file into a shared texture asset, giving null when the file can't be read
 * or its bytes don't decode.
 */
#include "engine/render/TextureAsset.h"

#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

void TextureAsset::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<TextureAsset>(
        "Texture", {"png"}, [](const ResourceFile& file) -> std::shared_ptr<TextureAsset> {
            const std::optional<std::string> bytes = file.ReadAll();
            if (!bytes) return nullptr;
            const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
            // The span only borrows from bytes, which lives until the lambda returns. Passing
            // file.path here is what gives the texture its name.
            std::shared_ptr<Texture> texture =
                Texture::FromEncoded(std::span(data, bytes->size()), file.path);
            if (!texture) {
                Log::Warning("[Render] texture \"{}\" is not an image we can decode; not loaded", file.path);
                return nullptr;
            }
            return std::make_shared<TextureAsset>(std::move(texture));
        });
}
