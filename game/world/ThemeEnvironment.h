#pragma once

class Theme;

/// Applies a theme's look to the scene: fog colour and the skybox from the theme-pack layer.
/// Lives here rather than on Theme because the theme-pack layer sits above the data layer.
class ThemeEnvironment {
public:
    ThemeEnvironment() = delete;

    /// Fog colour from the row's low bytes; the skybox from the row's `skybox` path, none when
    /// that path is empty or does not load. Leaves the fog switch and distances alone.
    static void SetupGlobalEnvironment(const Theme& theme);
};
