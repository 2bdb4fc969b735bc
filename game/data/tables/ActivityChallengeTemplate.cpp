/*
 * Binds two reference columns: a challenge row adds no plain values and leads to reward rows and
 * theme rows instead.
 */
#include "game/data/tables/ActivityChallengeTemplate.h"

#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ThemeTemplate.h"

const std::vector<ConfigColumn<ActivityChallengeTemplate>>& ActivityChallengeTemplate::Columns() {
    using R = ActivityChallengeTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Refs<R>("rewards", &R::rewardsList, &R::rewards),
        Col::Refs<R>("theme", &R::themeList, &R::theme),
    };
    return columns;
}
