#pragma once

class World;

/// Names the race screens' components for scene and template files.
void RegisterRaceTypes(World& world);
