/*
 * Describes the columns of a boss phase row in one list that is built on the first call and
 * returned by reference afterwards.
 */
#include "game/data/tables/BossAttributeTemplate.h"

const std::vector<ConfigColumn<BossAttributeTemplate>>& BossAttributeTemplate::Columns() {
    using R = BossAttributeTemplate;
    // The entries are plain values, so no other table header is needed here.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("triggerEffect", &R::triggerEffect),
        Col::Int<R>("ATK", &R::ATK),
        Col::Float<R>("attackCD", &R::attackCD),
        Col::Int<R>("attackMinComb", &R::attackMinComb),
        Col::Int<R>("attackMaxComb", &R::attackMaxComb),
        Col::Float<R>("attackCombInterval", &R::attackCombInterval),
        Col::Float<R>("generateRocketInterval", &R::generateRocketInterval),
        Col::Float<R>("keepDistance", &R::keepDistance),
    };
    return columns;
}
