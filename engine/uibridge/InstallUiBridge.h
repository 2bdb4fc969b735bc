#pragma once

class World;

/// Connects the interface toolkit to the renderer and to input for this world: the
/// screen-space canvases are drawn over the cameras every frame and the player's pointer,
/// wheel and keys reach the current event system. Call once per world, before its first
/// frame (the SDL host calls it too; calling again does nothing).
void InstallUiBridge(World& world);
