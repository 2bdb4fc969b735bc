/*
 * Draws the interface's layers as textured triangles into the window's framebuffer, with the
 * stencil buffer marking where masked content may appear. Draw sets the state all batches share,
 * loads each layer into one reused pair of buffers and hands its batches in order to DrawBatch,
 * which sets what differs between them. The order matters: the stencil is cleared once per Draw,
 * so what a mask batch writes still counts for later batches and layers until a pop undoes it.
 */
#include "engine/render/GlOverlay.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Texture.h"

// A zero mProgram means SetUp never ran, so there is nothing to delete and no GL call is made.
GlOverlay::~GlOverlay() {
    if (!mProgram) return;
    glDeleteProgram(mProgram);
    glDeleteVertexArrays(1, &mVao);
    glDeleteBuffers(1, &mVbo);
    glDeleteBuffers(1, &mEbo);
    glDeleteSamplers(1, &mLinear);
    glDeleteSamplers(1, &mNearest);
}

// Runs from Draw while mProgram is zero. A failed link still yields an id, so a broken shader is
// not compiled again on every frame.
void GlOverlay::SetUp() {
    mProgram =
        GlProgram::Link(GlShaderSources::sOverlayVertex, GlShaderSources::sOverlayFragment, "interface");
    mScreen = glGetUniformLocation(mProgram, "uScreen");
    mTexture = glGetUniformLocation(mProgram, "uTex");
    mCoverage = glGetUniformLocation(mProgram, "uCoverage");
    mAlphaClip = glGetUniformLocation(mProgram, "uAlphaClip");

    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glGenBuffers(1, &mEbo);
    // The vertex array must be bound first: it records the element buffer binding and, through
    // each glVertexAttribPointer call, the vertex buffer bound at that moment.
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    static_assert(sizeof(OverlayVertex) == 9 * sizeof(float),
                  "the attribute layout below assumes packed floats");
    // One vertex is 36 bytes: position at 0, texture coordinates at 12, colour at 20.
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    // Textures shared with the 3D view may repeat; an interface quad must not bleed in the
    // opposite edge of its image, so the overlay samples through clamped samplers.
    for (unsigned* sampler : {&mLinear, &mNearest}) {
        const GLint filter = sampler == &mLinear ? GL_LINEAR : GL_NEAREST;
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

// Relies on the program, vertex array and buffers Draw has bound. Scissor, stencil, colour mask
// and sampler are set anew for each batch drawn, so none leaks in from the one before.
void GlOverlay::DrawBatch(const OverlayBatch& batch, const TextureLookup& textureFor) {
    if (batch.indexCount == 0) return;
    if (batch.clipEnabled) {
        const Rect& r = batch.clipRect;
        // Rounds outward so partly covered pixels stay: x 10.4 with width 5.2 gives 10 to 16. A
        // negative size would make glScissor fail and keep the previous box, hence the clamp to
        // zero.
        const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
        const int x1 = int(std::ceil(r.x + r.width)), y1 = int(std::ceil(r.y + r.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Only pixels whose stencil equals the batch's depth pass. A mask written at depth 0 raises
    // them to 1, content at depth 1 draws there, and a pop at depth 1 lowers them to 0 again.
    // Overlapping triangles of one mask raise a pixel once, because the second finds 1 instead of
    // 0.
    glStencilFunc(GL_EQUAL, batch.stencilDepth, 0xFF);
    switch (batch.kind) {
    case OverlayBatchKind::Draw:
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case OverlayBatchKind::StencilWrite:
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case OverlayBatchKind::StencilPop:
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    }
    const bool color = batch.colorWrite && batch.kind != OverlayBatchKind::StencilPop;
    glColorMask(color, color, color, color);
    glUniform1i(mAlphaClip, batch.kind == OverlayBatchKind::Draw ? 0 : 1);
    const Texture* texture = batch.texture.get();
    glUniform1i(mCoverage, texture && texture->format() == TextureFormat::R8 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureFor(texture));
    glBindSampler(0, texture && !texture->bilinear() ? mNearest : mLinear);
    // With an element buffer bound the pointer is a byte offset into it: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
}

void GlOverlay::Draw(int width, int height, std::span<const OverlayLayer> layers,
                     const TextureLookup& textureFor) {
    if (layers.empty()) return;
    if (!mProgram) SetUp();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over the 3D view; the window's alpha only accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the stencil mask, so all bits must be writable before the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glUseProgram(mProgram);
    // At least 1, since the vertex shader divides by the screen size.
    glUniform2f(mScreen, float(std::max(width, 1)), float(std::max(height, 1)));
    glUniform1i(mTexture, 0);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mEbo);
    for (const OverlayLayer& layer : layers) {
        if (layer.batches.empty() || layer.indices.empty()) continue;
        // Replaces the previous layer's contents, so a batch's firstIndex counts from the start of
        // its own layer.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(layer.vertices.size() * sizeof(OverlayVertex)),
                     layer.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(layer.indices.size() * sizeof(uint32_t)),
                     layer.indices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& batch : layer.batches)
            DrawBatch(batch, textureFor);
    }
    glBindVertexArray(0);
    // A bound sampler overrides the texture's own filter and wrap settings, so leaving it on unit
    // 0 would change later 3D draws.
    glBindSampler(0, 0);
    // The last batch may have switched colour writes off, which would also stop later colour
    // clears.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
