#pragma once

class Resources;

/// Makes sprite atlases (their JSON index) loadable by path. Their texture comes through the
/// render area's loaders, by the resource path the sprites carry.
void RegisterUiLoaders(Resources& resources);
