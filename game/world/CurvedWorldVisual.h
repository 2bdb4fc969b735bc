#pragma once
#include <map>
#include <memory>

#include "engine/math/Vec3.h"

class Material;
class SceneObject;
class Shader;

/// Puts objects on the curved-world shaders, and places points where those shaders draw
/// them. Curved copies are made once per source material and shared by every renderer that
/// uses the source; they live for the run.
class CurvedWorldVisual {
public:
    /// Swaps every material of every renderer below object (inactive ones included) for its
    /// curved copy, except renderers on or under a node named "trail". Materials already
    /// curved, named "WT_…" or null stay. Nothing without the curved shader.
    static void Apply(SceneObject* object);
    /// Where worldPoint is drawn under the current bend, seen from cameraPosition (metres).
    static Vec3 ToCurvedWorld(Vec3 worldPoint, Vec3 cameraPosition);
    /// The shader exists and is one of the curved-world shaders.
    static bool IsCurved(const Shader* shader);

private:
    // Keyed by the source's ownership, not its address: a freed material's address can be
    // reused by a new one, its control block cannot while the key holds it.
    using Cache = std::map<std::weak_ptr<Material>, std::shared_ptr<Material>, std::owner_less<>>;

    struct State {
        std::shared_ptr<Shader> sCurved;  // "Custom/Curved Diffuse", found on first use
        std::shared_ptr<Shader> sBump;    // "Custom/Curved Bump", for the normal-map form nothing uses yet
        Cache sCache;
    };
    static State& Statics();
    static std::shared_ptr<Material> CurvedVersion(const std::shared_ptr<Material>& source, State& state);

    static const bool sResetRegistered;  // shaders belong to one world's graphics: the state is one host's
};
