/*
 * Binds the three motion fields to their table columns; the list is built on the first call and
 * shared by later ones.
 */
#include "game/data/tables/WeaponMotionTemplate.h"

const std::vector<ConfigColumn<WeaponMotionTemplate>>& WeaponMotionTemplate::Columns() {
    using R = WeaponMotionTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Bool<R>("mirror", &R::mirror),
        Col::Bool<R>("weaponMirror", &R::weaponMirror),
        Col::Float<R>("attackTriggerDelay", &R::attackTriggerDelay),
    };
    return columns;
}
