/*
 * Builds one quad over the whole rect, textured from the first source that is set: rendered,
 * pixel, then named. With none set, the default key is used and the quad is still added.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

void RawImage::PopulateMesh(UiMesh& mesh) {
    UiTextureKey key;
    if (mRendered) {
        key.kind = UiTextureKey::Kind::Rendered;
        key.rendered = mRendered;
    } else if (mTexture) {
        key.kind = UiTextureKey::Kind::Pixels;
        key.pixels = mTexture;
    } else if (!mTexturePath.empty()) {
        key.kind = UiTextureKey::Kind::Named;
        key.name = mTexturePath;
    }
    mesh.SetTexture(key);
    mesh.AddQuad(rectTransform().rect(), mUvRect, color());
}
