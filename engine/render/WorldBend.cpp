#include "engine/render/WorldBend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderGlobals.h"

Vec3 WorldBend::Apply(Vec3 point, Vec3 cameraPosition, Vec3 bend) {
    // Keep in step with the vertex stage in GlShaderSources.cpp: markers placed by this must sit on the drawn
    // road.
    const float d = (point.z - cameraPosition.z) * 0.01f;
    const float angle = std::max(d, 0.0f) * 2.0f * bend.z;  // radians
    const float c = std::cos(angle), s = std::sin(angle);
    return {point.x * c - point.y * s + d * d * bend.x * 32.0f, point.y * c + point.x * s + d * d * bend.y,
            point.z};
}

Vec3 WorldBend::Current(const ShaderGlobals& globals) {
    return {globals.GetFloat(sGlobalX), globals.GetFloat(sGlobalY), globals.GetFloat(sGlobalZ)};
}
