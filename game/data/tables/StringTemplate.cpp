/*
 * Lists the one column of a string row, the text that belongs to a key.
 */
#include "game/data/tables/StringTemplate.h"

const std::vector<ConfigColumn<StringTemplate>>& StringTemplate::Columns() {
    using R = StringTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("text", &R::text),
    };
    return columns;
}
