#pragma once

class World;

/// Names the physics components (rigid body, colliders, wheel collider, ragdoll joint) for
/// templates, scenes and clones, and lets the resource store load physic materials by path.
/// Call once per world, before the first template loads.
void RegisterPhysicsComponents(World& world);
