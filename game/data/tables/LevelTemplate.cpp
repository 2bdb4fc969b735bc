/*
 * Binds the level row: two enum columns, plain values, and three reference columns that lead to
 * urgent tasks, AI rows and bosses. The includes supply the full types that the header only
 * forward-declares.
 */
#include "game/data/tables/LevelTemplate.h"

#include "game/data/tables/AITemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"

const std::vector<ConfigColumn<LevelTemplate>>& LevelTemplate::Columns() {
    using R = LevelTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Enum<R>("type", &R::type),
        Col::Enum<R>("recommend", &R::recommend),
        Col::Int<R>("gemReward", &R::gemReward),
        Col::Str<R>("tips", &R::tips),
        Col::Refs<R>("urgentTask", &R::urgentTaskList, &R::urgentTask),
        Col::Str<R>("curvedMap", &R::curvedMap),
        Col::Str<R>("resPath", &R::resPath),
        Col::Refs<R>("ai", &R::aiList, &R::ai),
        Col::Refs<R>("boss", &R::bossList, &R::boss),
    };
    return columns;
}
