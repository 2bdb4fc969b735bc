/*
 * Turns a texture's filter and wrap settings into GL parameters on whichever 2D texture is
 * currently bound, so bind first. Neither filter reads mipmaps, so the base level is enough.
 */
#include "engine/render/GlTextureSampling.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

void GlTextureSampling::Apply(const Texture& texture) {
    const GLint filter = texture.bilinear() ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
