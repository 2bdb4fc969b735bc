#pragma once
#include <memory>

#include "engine/resources/Resource.h"

class Resources;
class Texture;

/// A texture loaded by resource path (NAME.png). The texture's name is the resource path,
/// which is how sprites and the UI name the texture they bind.
class TextureAsset final : public Resource {
public:
    explicit TextureAsset(std::shared_ptr<Texture> texture) : mTexture(std::move(texture)) {}

    /// Never null for a loaded asset; shared with everyone who loaded the same path.
    const std::shared_ptr<Texture>& texture() const { return mTexture; }

    static void RegisterLoader(Resources& resources);

private:
    std::shared_ptr<Texture> mTexture;
};
