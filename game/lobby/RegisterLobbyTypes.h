#pragma once

class World;

/// Names the lobby's components for scene and template files.
void RegisterLobbyTypes(World& world);
