#pragma once
#include <memory>
#include <string>
#include <unordered_map>

/// The uniform model scale of a replacement weapon per weapon row and upgrade level, which
/// replaces the level row's `modelScale`; read once from the data asset "WeaponReachCalibration".
class ReplacementWeaponReach {
public:
    ReplacementWeaponReach() = delete;

    static constexpr const char* sAssetPath = "WeaponReachCalibration";
    static constexpr const char* sRule = "steel-pipe-length-per-range-v1";

    /// The scale for the weapon key and attribute key, else `fallback`. Weapon 1012's levels
    /// 01 to 20 take weapon 1003's scales.
    static float Scale(const std::string& weapon, const std::string& attribute, float fallback);
    /// Creates the table, empty first, so that a missing or rejected asset is not read again.
    static void EnsureLoaded();
    /// Fills the table from the asset's text; anything unreadable leaves it as it is.
    static void Load(const std::string& text, std::unordered_map<std::string, float>& scales);

private:
    static inline std::shared_ptr<std::unordered_map<std::string, float>> sScales;
    static const bool sResetRegistered;  // back to the start with every host
};
