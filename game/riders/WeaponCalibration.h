#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

class SceneObject;
class Transform;

/// The calibrated mesh bounds of every legacy weapon model, read once from the data asset
/// "WeaponLoading/Calibration". Replacement models are fitted to these sizes.
class WeaponCalibration {
public:
    WeaponCalibration() = delete;

    struct Entry {
        std::string path;  // a legacy model path
        Vec3 center;       // of the mesh bounds, in the model's own space
        Vec3 size;         // full size of those bounds
    };
    struct Definition {
        std::vector<Entry> entries;
    };

    static constexpr const char* sAssetPath = "WeaponLoading/Calibration";
    static constexpr const char* sBatReferencePath = "Entities/Dress/Weapon_1/02/weapon_02";

    /// The bounds of a legacy model. Throws InvalidOperation when the asset is missing (a later
    /// call tries again) or has no entry for the path.
    static bool TryLegacyBounds(const std::string& path, Bounds& bounds);
    /// The reference bat under the parent, inactive. Throws InvalidOperation when it is missing.
    static SceneObject* CreateBatReference(Transform* parent);
    /// The definition read from the asset's text; entries that are not records are skipped.
    static Definition Parse(const std::string& text);

private:
    static inline std::shared_ptr<Definition> sDefinition;  // kept once a load succeeded
    static const bool sResetRegistered;                     // back to the start with every host
};
