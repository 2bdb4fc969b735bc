#pragma once

class World;

/// Names the data layer's components (the task manager) for scene and template files.
void RegisterDataTypes(World& world);
