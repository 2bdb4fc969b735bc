#pragma once

class World;

/// The start-up layer's component types that scenes name.
void RegisterStartupTypes(World& world);
