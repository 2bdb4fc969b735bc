#pragma once

class World;

/// The shop folder's component types, by the names templates and the asset checker use.
void RegisterShopTypes(World& world);
