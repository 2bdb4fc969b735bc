#pragma once

class World;

/// Names the kit's components for scene and template files.
void RegisterKitTypes(World& world);
