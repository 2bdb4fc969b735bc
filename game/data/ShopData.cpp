#include "game/data/ShopData.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"

bool ShopData::getted() const {
    return Prefs::GetInt(id(), 0) == 1;
}

int32_t ShopData::level() const {
    return std::clamp(Prefs::GetInt(id() + "level", 1), 1, mMaxLevel);
}
