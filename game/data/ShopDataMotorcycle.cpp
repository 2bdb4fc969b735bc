#include "game/data/ShopDataMotorcycle.h"

#include "game/data/tables/MotorcycleTemplate.h"

ShopDataMotorcycle::ShopDataMotorcycle(std::shared_ptr<MotorcycleTemplate> row, int32_t index)
    : ShopData(row->key, index, int32_t(row->attributeList.size())), mTemplate(std::move(row)) {}
