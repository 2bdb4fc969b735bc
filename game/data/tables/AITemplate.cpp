/*
 * Binds the column names of the rival rider table to the members they fill. The three table
 * headers below complete the types that the class header only declares.
 */
#include "game/data/tables/AITemplate.h"

#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"

const std::vector<ConfigColumn<AITemplate>>& AITemplate::Columns() {
    using R = AITemplate;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("name", &R::name),
        Col::Refs<R>("motor", &R::motorList, &R::motor),
        Col::Int<R>("motorLevel", &R::motorLevel),
        Col::Refs<R>("weapon", &R::weaponList, &R::weapon),
        Col::Int<R>("weaponLevel", &R::weaponLevel),
        Col::Refs<R>("hat", &R::hatList, &R::hat),
        Col::Float<R>("waitingDistance", &R::waitingDistance),
        Col::Int<R>("hurtToBeatBack", &R::hurtToBeatBack),
        Col::Int<R>("attackPossibility", &R::attackPossibility),
        Col::Float<R>("radarCastDistance", &R::radarCastDistance),
        Col::Float<R>("speedScale", &R::speedScale),
        Col::Float<R>("idlingScale", &R::idlingScale),
        Col::Float<R>("sprintScale", &R::sprintScale),
        Col::Float<R>("pursuitWidth", &R::pursuitWidth),
        Col::Float<R>("pursuitDistance", &R::pursuitDistance),
    };
    return columns;
}
