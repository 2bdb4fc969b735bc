/*
 * Binds the columns of a challenge reward row to its members, with the motor column feeding two of
 * them through one reference entry.
 */
#include "game/data/tables/ActivityChallengeRewardTemplate.h"

#include "game/data/tables/MotorcycleTemplate.h"

const std::vector<ConfigColumn<ActivityChallengeRewardTemplate>>& ActivityChallengeRewardTemplate::Columns() {
    using R = ActivityChallengeRewardTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Refs<R>("motor", &R::motorList, &R::motor),
        Col::Int<R>("gemReward", &R::gemReward),
    };
    return columns;
}
