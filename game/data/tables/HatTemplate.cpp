/*
 * Lists the one column of a hat row, a prefab path read as text.
 */
#include "game/data/tables/HatTemplate.h"

const std::vector<ConfigColumn<HatTemplate>>& HatTemplate::Columns() {
    using R = HatTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("prefabPath", &R::prefabPath),
    };
    return columns;
}
