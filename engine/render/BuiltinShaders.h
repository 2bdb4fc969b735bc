#pragma once

class Graphics;

/// Registers the engine's own shaders under the names materials and game code look up.
class BuiltinShaders {
public:
    /// Pass indices of "Custom/Brush", the ground-mark brush.
    static constexpr int sBrushStamp = 0;
    static constexpr int sBrushClear = 1;
    static constexpr int sBrushCover = 2;

    static void RegisterAll(Graphics& graphics);
};
