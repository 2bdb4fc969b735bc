#include "game/data/MotorcycleCatalog.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Parse.h"
#include "game/data/tables/MotorcycleTemplate.h"

namespace {
constexpr std::string_view sModelPrefix = "Entities/Motocycle_1/moto_";
}

bool MotorcycleCatalog::IsVisibleKey(std::string_view key) {
    return std::ranges::find(VisibleKeys, key) != VisibleKeys.end();
}

int MotorcycleCatalog::ModelNumber(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row || !std::string_view(row->prefabPath).starts_with(sModelPrefix)) return 0;
    const std::string_view rest = std::string_view(row->prefabPath).substr(sModelPrefix.size());
    const std::string_view digits = rest.substr(0, rest.find('/'));
    if (digits.empty()) return 0;
    return Parse::Int(digits).value_or(0);
}

std::string MotorcycleCatalog::ResolveAccelerateEffect(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row) return {};
    const int n = ModelNumber(row);
    if (n < 1 || n > 19) return row->accelerateEffect;
    char name[16];
    std::snprintf(name, sizeof name, "FS_penqi_%02d", n);
    return name;
}

int MotorcycleCatalog::GetNewMotorNumber(const std::shared_ptr<MotorcycleTemplate>& row) {
    if (!row) return 0;
    const auto it = std::ranges::find(VisibleKeys, std::string_view(row->key));
    if (it != VisibleKeys.end()) return int(it - VisibleKeys.begin()) + 1;
    const int n = ModelNumber(row);
    return n >= 1 && n <= 10 ? n : 0;
}
