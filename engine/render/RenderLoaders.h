#pragma once

class Resources;

/// Makes the render area's resource kinds loadable by path: textures (NAME.png). Shaders are
/// built in and found by name through Graphics::FindShader, and materials have no file of
/// their own, so neither goes through the store.
void RegisterRenderLoaders(Resources& resources);
