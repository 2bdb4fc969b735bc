/*
 * Looks up the bounds of legacy weapon models in a table read from a text asset. The first lookup
 * loads and parses the asset, and later ones search the kept definition until a host reset clears
 * it. Parse passes over malformed data, while a lookup or the bat reference throws when what it
 * needs is missing.
 */
#include "game/riders/WeaponCalibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/app/kit/QZUtils.h"

namespace {
// A missing vector or component reads as 0, so {"x": 2} gives (2, 0, 0).
Vec3 ReadVector(const nlohmann::json& record, std::string_view key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return Vec3();
    return Vec3(JsonRecord::Float(*it, "x").ValueOr(0.0f), JsonRecord::Float(*it, "y").ValueOr(0.0f),
                JsonRecord::Float(*it, "z").ValueOr(0.0f));
}
}  // namespace

WeaponCalibration::Definition WeaponCalibration::Parse(const std::string& text) {
    Definition definition;
    const nlohmann::json data = JsonRecord::ParseOrNull(text, nullptr);
    const auto entries = JsonRecord::Array(data, "entries");
    // Text without an "entries" array gives an empty definition. TryLegacyBounds keeps that too,
    // and each lookup then throws the missing entry error.
    if (!entries.HasValue()) return definition;
    for (const nlohmann::json& record : **entries.value) {
        if (!record.is_object()) continue;
        definition.entries.push_back({JsonRecord::String(record, "path").ValueOr(""),
                                      ReadVector(record, "center"), ReadVector(record, "size")});
    }
    return definition;
}

bool WeaponCalibration::TryLegacyBounds(const std::string& path, Bounds& bounds) {
    if (!sDefinition) {
        auto asset = World::Current().Service<Resources>().Load<TextAsset>(sAssetPath);
        if (!asset) throw InvalidOperation("Weapon calibration missing; rebuild Player and bundles together");
        sDefinition = std::make_shared<Definition>(Parse(asset->text()));
    }
    // With duplicate paths the first entry wins.
    for (const Entry& entry : sDefinition->entries) {
        if (entry.path != path) continue;
        bounds = Bounds(entry.center, entry.size);
        return true;
    }
    // Failure is told by throwing, so the function returns true or not at all, and bounds stays
    // untouched.
    throw InvalidOperation("Weapon calibration entry missing: " + path);
}

SceneObject* WeaponCalibration::CreateBatReference(Transform* parent) {
    if (!QZUtils::LoadTemplate(sBatReferencePath))
        throw InvalidOperation(std::string("Weapon preview calibration missing: ") + sBatReferencePath);
    SceneObject* bat = QZUtils::Instantiate(sBatReferencePath, parent);
    bat->SetActive(false);
    return bat;
}

const bool WeaponCalibration::sResetRegistered = HostStatics::Add([] { sDefinition.reset(); });
