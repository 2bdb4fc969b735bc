/*
 * Binds four reference columns that lead to the same row type, ThemeTemplate, one for each pairing
 * of iOS or Android with inland or oversea.
 */
#include "game/data/tables/ThemeListTemplate.h"

#include "game/data/tables/ThemeTemplate.h"

const std::vector<ConfigColumn<ThemeListTemplate>>& ThemeListTemplate::Columns() {
    using R = ThemeListTemplate;
    // Since the members share their types, a mix-up between entries would still compile.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Refs<R>("iOS_inland", &R::iOS_inlandList, &R::iOS_inland),
        Col::Refs<R>("iOS_oversea", &R::iOS_overseaList, &R::iOS_oversea),
        Col::Refs<R>("Android_inland", &R::Android_inlandList, &R::Android_inland),
        Col::Refs<R>("Android_oversea", &R::Android_overseaList, &R::Android_oversea),
    };
    return columns;
}
