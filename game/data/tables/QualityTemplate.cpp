/*
 * Binds four ints and a description string to the members of a quality row.
 */
#include "game/data/tables/QualityTemplate.h"

const std::vector<ConfigColumn<QualityTemplate>>& QualityTemplate::Columns() {
    using R = QualityTemplate;
    // In R::R the first R is the local alias for the class and the second is its int member.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Int<R>("R", &R::R),         Col::Int<R>("G", &R::G),
        Col::Int<R>("B", &R::B),         Col::Str<R>("description", &R::description),
        Col::Int<R>("level", &R::level),
    };
    return columns;
}
