#pragma once

class World;

/// The progression features' component types, by the names templates and the asset checker use.
void RegisterFeaturesTypes(World& world);
