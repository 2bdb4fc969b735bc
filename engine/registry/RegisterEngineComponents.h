#pragma once

class World;

/// Makes every engine component type nameable in templates, scenes and clones, and every
/// engine resource type loadable by path: the one call the app, the asset checker and tests
/// make per world, before the first template or scene loads. The game's own types register
/// after it.
void RegisterEngineComponents(World& world);
