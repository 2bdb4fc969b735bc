#pragma once

/// The GL backend's GLSL. World and full-screen stages carry no version line: the backend
/// puts "#version" and its feature defines in front; the overlay's stages are complete.
class GlShaderSources {
public:
    /// Every mesh drawn in the 3D view; BEND, LIT, GROUND_SHADOW, STAMP, ADDITIVE and UI pick features.
    /// The vertex bend must match WorldBend::Apply.
    static const char* const sWorldVertex;
    static const char* const sWorldFragment;
    /// One triangle over the whole view, drawn with glDrawArrays(3) and no vertex buffer.
    static const char* const sFullScreenVertex;
    static const char* const sSkyboxFragment;
    static const char* const sVignetteFragment;
    /// The camera's picture blurred and colour-split toward the edges.
    static const char* const sLensFragment;
    /// The interface: screen pixels in, one texture, coverage and stencil-mask switches.
    static const char* const sOverlayVertex;
    static const char* const sOverlayFragment;
};
