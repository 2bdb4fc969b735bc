/*
 * Binds a daily task row, with its type read as a TaskType name and its value as a plain int.
 */
#include "game/data/tables/TaskTemplate.h"

const std::vector<ConfigColumn<TaskTemplate>>& TaskTemplate::Columns() {
    using R = TaskTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("description", &R::description),
        Col::Int<R>("gemRewardCount", &R::gemRewardCount),
        Col::Enum<R>("type", &R::type),
        Col::Int<R>("value", &R::value),
    };
    return columns;
}
