/*
 * Keeps a framebuffer, colour texture and depth buffer for each render texture and copies pixels
 * to the CPU on demand. Bind comes before a camera draws; Finished comes after, noting the
 * texture's version and giving it a callback that leads to Fetch. ColorFor offers the GPU copy
 * while that version still matches.
 */
#include "engine/render/GlRenderTargets.h"

#include <epoxy/gl.h>

#include "engine/render/GlTextureSampling.h"
#include "engine/render/RenderTexture.h"

GlRenderTargets::~GlRenderTargets() {
    for (auto& [id, t] : mTargets)
        Release(t);
}

// The entry must still be in mTargets here, because resolving a pending fetch looks it up by id;
// Collect therefore erases only afterwards. If the texture is already gone, its pixels are dropped
// unread.
void GlRenderTargets::Release(Target& t) {
    if (const auto texture = t.texture.lock()) texture->ResolvePendingFetch();
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
}

void GlRenderTargets::Bind(const std::shared_ptr<RenderTexture>& texture, int frame) {
    Target& t = mTargets[texture->id()];
    t.lastUsed = frame;
    // Held weakly, so this map does not keep a texture alive.
    t.texture = texture;
    if (!t.fbo || t.width != texture->width() || t.height != texture->height()) {
        // A pending fetch reads the old size from the old storage: let it run first.
        texture->ResolvePendingFetch();
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.color);
            glGenRenderbuffers(1, &t.depth);
        }
        // Changed only after the pending fetch above, since Fetch sizes its read from these
        // fields.
        t.width = texture->width();
        t.height = texture->height();
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        GlTextureSampling::Apply(*texture);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.width, t.height);
}

void GlRenderTargets::Finished(RenderTexture& texture) {
    const auto it = mTargets.find(texture.id());
    if (it == mTargets.end()) return;
    it->second.renderedVersion = texture.version();
    // The callback holds this object's address, which is why targets resolve it before they are
    // released.
    texture.SetPendingFetch([this, id = texture.id()](std::vector<uint8_t>& pixels) { Fetch(id, pixels); });
}

unsigned GlRenderTargets::ColorFor(const Texture& texture) const {
    const auto it = mTargets.find(texture.id());
    if (it == mTargets.end() || !it->second.fbo) return 0;
    // Drawn at version 7 and now at 8, the GPU copy is out of date and the answer is 0.
    return texture.version() == it->second.renderedVersion ? it->second.color : 0;
}

void GlRenderTargets::Fetch(uint64_t id, std::vector<uint8_t>& pixels) {
    const auto it = mTargets.find(id);
    if (it == mTargets.end()) return;
    const Target& t = it->second;
    ++mReadBacks;
    // Reads may come in the middle of someone else's drawing: leave their framebuffer bound.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    // Keeps rows unpadded: under an alignment of 8, a row of 3 pixels would take 16 bytes instead
    // of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t count = size_t(t.width) * size_t(t.height);
    // The buffer's size picks the layout: for 4 by 4 pixels, 64 bytes take RGBA and 16 take red
    // alone. Other sizes are left untouched.
    if (pixels.size() == count * 4) {
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else if (pixels.size() == count) {
        std::vector<uint8_t> rgba(count * 4);
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (size_t i = 0; i < count; ++i)
            pixels[i] = rgba[i * 4];
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
}

void GlRenderTargets::Collect(int frame, int frames) {
    // With frames at 5, a target last used in frame 10 survives frame 15 and goes in frame 16.
    for (auto it = mTargets.begin(); it != mTargets.end();)
        if (frame - it->second.lastUsed > frames) {
            Release(it->second);
            it = mTargets.erase(it);
        } else {
            ++it;
        }
}
