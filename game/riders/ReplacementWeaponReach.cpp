/*
 * Looks up a weapon's model scale in a table keyed "weapon:attribute", which the first lookup
 * fills from a JSON asset. A lookup that finds no entry returns the caller's fallback, so a
 * missing asset or one with another rule changes no scale.
 */
#include "game/riders/ReplacementWeaponReach.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/HostStatics.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Parse.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

void ReplacementWeaponReach::EnsureLoaded() {
    if (sScales) return;
    sScales = std::make_shared<std::unordered_map<std::string, float>>();
    auto asset = World::Current().Service<Resources>().Load<TextAsset>(sAssetPath);
    if (asset) Load(asset->text(), *sScales);
}

void ReplacementWeaponReach::Load(const std::string& text, std::unordered_map<std::string, float>& scales) {
    const nlohmann::json data = JsonRecord::ParseOrNull(text, nullptr);
    if (!data.is_object()) return;
    if (JsonRecord::String(data, "rule").ValueOr("") != sRule) return;
    const auto entries = JsonRecord::Array(data, "entries");
    if (!entries.HasValue()) return;
    for (const nlohmann::json& entry : **entries.value) {
        const float scale = JsonRecord::Float(entry, "scale").ValueOr(0.0f);
        // The negated test also rejects NaN, and isfinite rejects infinity. A missing scale reads
        // as 0 and is skipped; a repeated key keeps its last valid scale.
        if (!(scale > 0.0f) || !std::isfinite(scale)) continue;
        scales[JsonRecord::String(entry, "weapon").ValueOr("") + ":" +
               JsonRecord::String(entry, "attribute").ValueOr("")] = scale;
    }
}

float ReplacementWeaponReach::Scale(const std::string& weapon, const std::string& attribute, float fallback) {
    EnsureLoaded();
    std::string w = weapon;
    std::string a = attribute;
    // Weapon 1012's levels share weapon 1003's scales.
    if (w == "1012" && a.size() == 6 && a.starts_with("1012")) {
        // Maps level to level by subtracting 900: "101205" becomes "100305". Keys outside 101201
        // to 101220 keep their own lookup.
        if (auto n = Parse::Int(a); n && *n >= 101201 && *n <= 101220) {
            w = "1003";
            a = std::to_string(*n - 900);
        }
    }
    const auto it = sScales->find(w + ":" + a);
    return it == sScales->end() ? fallback : it->second;
}

// Dropping the table makes the next Scale call read the asset again.
const bool ReplacementWeaponReach::sResetRegistered = HostStatics::Add([] { sScales.reset(); });
