#pragma once

class World;

/// Makes every game component type nameable in templates, scenes and clones: the one call
/// the app, the asset checker and tests make per world, after RegisterEngineComponents and
/// before the first scene loads. Each game folder registers its own types in its
/// Register<Folder>Types, called from here from the bottom layer up.
void RegisterGameTypes(World& world);
