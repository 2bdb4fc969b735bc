/*
 * Binds a channel configuration row to the tables beneath it. Its columns are all references, and
 * from here one chain runs through themes to ThemeListTemplate, ThemeTemplate, LevelTemplate and
 * BossTemplate.
 */
#include "game/data/tables/MainTemplate.h"

#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

const std::vector<ConfigColumn<MainTemplate>>& MainTemplate::Columns() {
    using R = MainTemplate;
    // TrialWeapon and Shop_Weapon both refer to WeaponTemplate but fill separate members, so the
    // two sets stay independent.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Refs<R>("constant", &R::constantList, &R::constant),
        Col::Refs<R>("themes", &R::themesList, &R::themes),
        Col::Refs<R>("activityChallenge", &R::activityChallengeList, &R::activityChallenge),
        Col::Refs<R>("TrialWeapon", &R::TrialWeaponList, &R::TrialWeapon),
        Col::Refs<R>("Shop_Weapon", &R::Shop_WeaponList, &R::Shop_Weapon),
        Col::Refs<R>("Shop_Motorcycle", &R::Shop_MotorcycleList, &R::Shop_Motorcycle),
    };
    return columns;
}
