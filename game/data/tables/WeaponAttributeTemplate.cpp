/*
 * Binds seven numeric columns of a weapon attribute row. refValue and upgradeCoinCost have
 * counterparts in MotorcycleAttributeTemplate, but the two lists are separate, so a change to one
 * leaves the other as it was.
 */
#include "game/data/tables/WeaponAttributeTemplate.h"

const std::vector<ConfigColumn<WeaponAttributeTemplate>>& WeaponAttributeTemplate::Columns() {
    using R = WeaponAttributeTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Int<R>("refValue", &R::refValue),
        Col::Int<R>("upgradeCoinCost", &R::upgradeCoinCost),
        Col::Int<R>("ATK", &R::ATK),
        Col::Float<R>("modelScale", &R::modelScale),
        Col::Float<R>("attackDistance", &R::attackDistance),
        Col::Int<R>("attackTimes", &R::attackTimes),
        Col::Float<R>("attackInterval", &R::attackInterval),
    };
    return columns;
}
