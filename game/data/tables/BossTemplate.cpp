/*
 * Binds a boss row's own values and links it to its phase rows through the attribute column.
 */
#include "game/data/tables/BossTemplate.h"

#include "game/data/tables/BossAttributeTemplate.h"

const std::vector<ConfigColumn<BossTemplate>>& BossTemplate::Columns() {
    using R = BossTemplate;
    // The entry for type takes an enum member whose names come from TableEnums.h.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Enum<R>("type", &R::type),
        Col::Str<R>("prefabPath", &R::prefabPath),
        Col::Float<R>("driveHeight", &R::driveHeight),
        Col::Float<R>("halfRoadWidth", &R::halfRoadWidth),
        Col::Int<R>("maxHP", &R::maxHP),
        Col::Refs<R>("attribute", &R::attributeList, &R::attribute),
    };
    return columns;
}
