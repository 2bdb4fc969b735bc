#pragma once

class World;

/// Names the riders folder's components for scenes and templates. Call once per world,
/// before the first scene loads.
void RegisterRidersTypes(World& world);
