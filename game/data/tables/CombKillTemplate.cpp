/*
 * Maps three text columns onto the string members of a combo announcement row, in the order
 * listed.
 */
#include "game/data/tables/CombKillTemplate.h"

const std::vector<ConfigColumn<CombKillTemplate>>& CombKillTemplate::Columns() {
    using R = CombKillTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("icon", &R::icon),
        Col::Str<R>("numbericon", &R::numbericon),
        Col::Str<R>("soundKey", &R::soundKey),
    };
    return columns;
}
