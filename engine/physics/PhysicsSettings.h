#pragma once
#include <array>
#include <cstdint>

/// The layer collision matrix and the query defaults of one physics world.
class PhysicsSettings {
public:
    static constexpr int sIgnoreRaycastLayer = 2;
    static constexpr uint32_t sAllLayers = 0xffffffffu;
    /// What queries see unless told otherwise: every layer but ignore-raycast.
    static constexpr uint32_t sDefaultRaycastLayers = ~(1u << sIgnoreRaycastLayer);

    PhysicsSettings() { mMatrix.fill(sAllLayers); }

    /// Symmetric: a and b in 0..31; out-of-range layers are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bit mask of the layers that collide with `layer` (0 outside 0..31).
    uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < 32 ? mMatrix[layer] : 0u; }
    bool LayersCollide(int a, int b) const {
        return (CollisionMask(a) >> (b & 31) & 1u) != 0 && b >= 0 && b < 32;
    }

    /// Whether queries asked to use the global setting report triggers.
    bool queriesHitTriggers() const { return mQueriesHitTriggers; }
    void setQueriesHitTriggers(bool v) { mQueriesHitTriggers = v; }

    /// Bumped on every matrix change so the world can refresh its filters.
    uint32_t version() const { return mVersion; }

private:
    std::array<uint32_t, 32> mMatrix;
    bool mQueriesHitTriggers = true;
    uint32_t mVersion = 0;
};
