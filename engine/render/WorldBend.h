#pragma once
#include "engine/math/Vec3.h"

class ShaderGlobals;

/// The curved-world bend the curved shaders apply in their vertex stage, here on the CPU
/// so code can place things where the GPU draws them. The bend grows with the square of
/// the distance ahead of the camera: sideways by X, downward by Y, rolled about the view
/// axis by Z.
class WorldBend {
public:
    static constexpr const char* sGlobalX = "_Global_WorldCurved_X";
    static constexpr const char* sGlobalY = "_Global_WorldCurved_Y";
    static constexpr const char* sGlobalZ = "_Global_WorldCurved_Z";

    /// World point as drawn with bend values (x, y, z) for a camera at cameraPosition (metres).
    static Vec3 Apply(Vec3 point, Vec3 cameraPosition, Vec3 bend);
    /// The bend values currently in the globals.
    static Vec3 Current(const ShaderGlobals& globals);
};
