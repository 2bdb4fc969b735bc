/*
 * Binds one sign-in day: an icon, weapon and motorcycle references, and coin and gem counts. The
 * includes complete the two row types that the header forward-declares.
 */
#include "game/data/tables/SigninTemplate.h"

#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

const std::vector<ConfigColumn<SigninTemplate>>& SigninTemplate::Columns() {
    using R = SigninTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("icon", &R::icon),
        Col::Refs<R>("weaponReward", &R::weaponRewardList, &R::weaponReward),
        Col::Refs<R>("motorReward", &R::motorRewardList, &R::motorReward),
        Col::Int<R>("coinRewardCount", &R::coinRewardCount),
        Col::Int<R>("gemRewardCount", &R::gemRewardCount),
    };
    return columns;
}
