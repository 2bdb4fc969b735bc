/*
 * Builds the shop's motorcycle list and orders it, rewriting the shared table rows on the way.
 * CreateVisibleTemplates puts the released rows first, then adds the older ones that pass
 * IsLegacyShopKey, taking replacement art from a small override table. Released effect names and
 * the last sort key come from the model number parsed out of a row's prefab path, so that path
 * must be set before either is asked for.
 */
#include "game/data/MotorcycleCatalog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "engine/core/HostStatics.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Parse.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"

namespace {
constexpr std::string_view sModelPrefix = "Entities/Motocycle_1/moto_";

/// Art of the older motorcycles the main rows still list; empty fields keep the table's value.
struct LegacyOverride {
    std::string_view key;
    std::string_view prefabPath;
    std::string_view icon;
    std::string_view thumbnail;
    std::string_view accelerateEffect;
};
// Looked up by key, so the order here is free. For 1012 only the boost effect changes; its path,
// icon and thumbnail stay as the table has them.
constexpr std::array<LegacyOverride, 5> sLegacyOverrides = {{
    {"1011", "Entities/Motocycle_1/moto_11/motor_11", "trial_motor10", "", "FS_penqi_11"},
    {"1013", "Entities/Motocycle_1/moto_7/motor_07", "trial_motor3", "", "FS_penqi_07"},
    {"1020", "Entities/Motocycle_1/moto_12/motor_12", "trial_motor12", "trial_motor12", "FS_penqi_12"},
    {"1012", "", "", "", "FS_penqi_16"},
    {"1017", "", "", "", "FS_penqi_17"},
}};

void Assign(std::string& field, std::string_view value) {
    if (!value.empty()) field = value;
}
}  // namespace

const bool MotorcycleCatalog::sResetRegistered = HostStatics::Add([] { UseLegacyRider.Clear(); });

// 3 gives "moto_3/motor_03" under the common folder: the folder number is plain, the file number
// padded to two digits.
std::string MotorcycleCatalog::ReleasedModelPath(int n) {
    if (n == 7) return "Entities/Motocycle_1/moto_13/motor_13";
    char path[64];
    std::snprintf(path, sizeof path, "Entities/Motocycle_1/moto_%d/motor_%02d", n, n);
    return path;
}

bool MotorcycleCatalog::IsVisibleKey(std::string_view key) {
    return std::ranges::find(VisibleKeys, key) != VisibleKeys.end();
}

// For "Entities/Motocycle_1/moto_13/motor_13" the rest is "13/motor_13" and the digits are "13".
// With no further slash, find returns npos and the whole rest is parsed.
int MotorcycleCatalog::ModelNumber(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row || !std::string_view(row->prefabPath).starts_with(sModelPrefix)) return 0;
    const std::string_view rest = std::string_view(row->prefabPath).substr(sModelPrefix.size());
    const std::string_view digits = rest.substr(0, rest.find('/'));
    if (digits.empty()) return 0;
    return Parse::Int(digits).value_or(0);
}

int MotorcycleCatalog::QualityLevel(const std::shared_ptr<MotorcycleTemplate>& row) {
    return row && row->quality ? row->quality->level : INT_MAX;
}

bool MotorcycleCatalog::IsLegacyShopKey(std::string_view key) {
    if (key.empty() || IsVisibleKey(key) || key.find('_') != std::string_view::npos) return false;
    if (key == "1028" || key == "1029") return false;
    const auto number = Parse::Int(key);
    // 1999 passes and 2000 does not; a key that fails to parse gives false.
    return number && *number < 2000;
}

std::string MotorcycleCatalog::ResolveAccelerateEffect(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row) return {};
    const int n = ModelNumber(row);
    // Released motorcycle 7 uses model 13 and so gets "FS_penqi_13"; a row with model number 0 or
    // 20 keeps its own effect.
    if (n < 1 || n > 19) return row->accelerateEffect;
    char name[16];
    std::snprintf(name, sizeof name, "FS_penqi_%02d", n);
    return name;
}

int MotorcycleCatalog::GetNewMotorNumber(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row) return 0;
    // The key is tried first because the model number can differ: key 1007 answers 7, though its
    // released path says 13.
    const auto it = std::ranges::find(VisibleKeys, std::string_view(row->key));
    if (it != VisibleKeys.end()) return int(it - VisibleKeys.begin()) + 1;
    const int n = ModelNumber(row);
    return n >= 1 && n <= 10 ? n : 0;
}

std::vector<std::shared_ptr<MotorcycleTemplate>>
MotorcycleCatalog::CreateVisibleTemplates(const std::shared_ptr<MainTemplate>& mainRow) {
    (void)sResetRegistered;
    std::vector<std::shared_ptr<MotorcycleTemplate>> result;
    std::set<std::string, std::less<>> added;
    for (size_t i = 0; i < VisibleKeys.size(); ++i) {
        auto row = MotorcycleTemplate::Find(VisibleKeys[i]);
        // Rows handled before the throw keep the art already written into them.
        if (!row) throw InvalidOperation("Released motorcycle is missing: " + std::string(VisibleKeys[i]));
        row->prefabPath = ReleasedModelPath(int(i) + 1);
        row->icon = VisibleIcons[i];
        row->name = VisibleNames[i];
        row->accelerateEffect = ResolveAccelerateEffect(row);  // from the new path
        UseLegacyRider.Invoke(row);
        added.insert(row->key);
        result.push_back(std::move(row));
    }

    // With neither a given row nor a hub config, the list holds the released motorcycles alone.
    const std::shared_ptr<MainTemplate>& main = mainRow ? mainRow : GameManager::config();
    if (!main) return result;
    for (const auto& row : main->Shop_MotorcycleList) {
        // The set already holds the released keys, so a main row that lists one of them, or
        // repeats an older key, adds nothing twice.
        if (!row || row->key.empty() || added.contains(row->key) || !IsLegacyShopKey(row->key)) continue;
        UseLegacyRider.Invoke(row);
        const auto override =
            std::ranges::find(sLegacyOverrides, std::string_view(row->key), &LegacyOverride::key);
        if (override != sLegacyOverrides.end()) {
            Assign(row->prefabPath, override->prefabPath);
            Assign(row->icon, override->icon);
            Assign(row->thumbnail, override->thumbnail);
            Assign(row->accelerateEffect, override->accelerateEffect);
        }
        added.insert(row->key);
        result.push_back(row);
    }
    return result;
}

int MotorcycleCatalog::CompareQuality(const std::shared_ptr<MotorcycleTemplate>& a,
                                      const std::shared_ptr<MotorcycleTemplate>& b) {
    // Missing values are the largest int: compare, never subtract.
    auto order = [](int x, int y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (const int q = order(QualityLevel(a), QualityLevel(b))) return q;
    if (const int p = order(a ? a->getGemPrice : INT_MAX, b ? b->getGemPrice : INT_MAX)) return p;
    // Decides only between equal levels and prices; a row without a model number counts as 0 and
    // comes before numbered ones.
    return order(ModelNumber(a), ModelNumber(b));
}

void MotorcycleCatalog::SortByQuality(std::vector<std::shared_ptr<MotorcycleTemplate>>& rows) {
    // Stable, so headless runs repeat; ties carry no meaning either way.
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return CompareQuality(a, b) < 0; });
}
