#pragma once

class World;

/// Names the interface components for templates, scenes and clones, reads a node's
/// "rect" block into a rect transform, and lets clones keep their rect transforms.
/// Call once per world, before the first template loads.
void RegisterUiComponents(World& world);
