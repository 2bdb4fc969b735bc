/*
 * Binds an in-race task row; its type column is read as an UrgentTaskType name, not as the
 * TaskType used for daily tasks.
 */
#include "game/data/tables/UrgentTaskTemplate.h"

const std::vector<ConfigColumn<UrgentTaskTemplate>>& UrgentTaskTemplate::Columns() {
    using R = UrgentTaskTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("icon", &R::icon),
        Col::Str<R>("description", &R::description),
        Col::Int<R>("gemRewardCount", &R::gemRewardCount),
        Col::Enum<R>("type", &R::type),
        Col::Int<R>("value", &R::value),
    };
    return columns;
}
