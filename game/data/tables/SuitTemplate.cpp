/*
 * Lists the one column of a rider skin row, its texture path.
 */
#include "game/data/tables/SuitTemplate.h"

const std::vector<ConfigColumn<SuitTemplate>>& SuitTemplate::Columns() {
    using R = SuitTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("texPath", &R::texPath),
    };
    return columns;
}
