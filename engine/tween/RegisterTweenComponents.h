#pragma once

class World;

/// Names the tween components (TweenAnimation, PathTween) for templates, scenes and clones.
/// Call once per world, before the first template loads.
void RegisterTweenComponents(World& world);
