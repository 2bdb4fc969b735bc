#pragma once

class World;

/// Names the shell's components (the scene transitions) for scene and template files.
void RegisterShellTypes(World& world);
