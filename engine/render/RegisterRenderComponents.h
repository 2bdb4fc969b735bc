#pragma once

class World;

/// Names the render components (camera, light, mesh filter and the renderers, particles,
/// vignette, video player) for templates, scenes and clones, and lets the resource store load materials by
/// path (NAME.material.json). Call once per world, before the first template loads.
void RegisterRenderComponents(World& world);
