#pragma once

class World;

/// Names the world folder's components and their fields for scenes and templates. Call
/// once per world, before the first scene loads.
void RegisterWorldTypes(World& world);
