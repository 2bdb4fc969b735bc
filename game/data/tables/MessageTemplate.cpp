/*
 * Lists the one column of a reminder row, the text key it stores.
 */
#include "game/data/tables/MessageTemplate.h"

const std::vector<ConfigColumn<MessageTemplate>>& MessageTemplate::Columns() {
    using R = MessageTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("text", &R::text),
    };
    return columns;
}
