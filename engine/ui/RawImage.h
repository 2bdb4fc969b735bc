#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/PixelTexture.h"

class Texture;

/// Draws a whole texture (or a uv part of it) without sprite data.
class RawImage : public Graphic {
public:
    /// A texture the renderer draws into (a camera's or a video's target); takes precedence
    /// over the other two.
    const std::shared_ptr<Texture>& renderedTexture() const { return mRendered; }
    void setRenderedTexture(std::shared_ptr<Texture> t) { mRendered = std::move(t); }
    /// A run-time texture; takes precedence over texturePath.
    const std::shared_ptr<PixelTexture>& texture() const { return mTexture; }
    void setTexture(std::shared_ptr<PixelTexture> t) { mTexture = std::move(t); }
    /// Resource path of a stored texture (a render texture's name, a loaded image).
    const std::string& texturePath() const { return mTexturePath; }
    void setTexturePath(std::string path) { mTexturePath = std::move(path); }
    /// Normalised part of the texture shown, v up.
    const Rect& uvRect() const { return mUvRect; }
    void setUvRect(const Rect& r) { mUvRect = r; }

    void PopulateMesh(UiMesh& mesh) override;

private:
    friend void RegisterUiComponents(World& world);
    std::shared_ptr<Texture> mRendered;
    std::shared_ptr<PixelTexture> mTexture;
    std::string mTexturePath;
    Rect mUvRect{0, 0, 1, 1};
};
