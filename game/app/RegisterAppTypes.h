#pragma once

class World;

/// Names the application object for the boot scene.
void RegisterAppTypes(World& world);
