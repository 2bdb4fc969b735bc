#pragma once

class World;

/// Names the world's components for scene and template files.
void RegisterWorldTypes(World& world);
