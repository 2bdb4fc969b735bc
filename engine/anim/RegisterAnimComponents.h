#pragma once

class World;

/// Names the animation components (Animator, Ragdoll, SkeletonAnimation2D) for templates,
/// scenes and clones, and lets the resource store load animator controllers, clips and 2D
/// skeletons by path. Call once per world, before the first template loads.
void RegisterAnimComponents(World& world);
