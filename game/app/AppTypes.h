#pragma once

class World;

/// Names the application folder's components for scene and template files.
/// Call once per world, before the first scene loads.
class AppTypes {
public:
    AppTypes() = delete;
    static void Register(World& world);
};
