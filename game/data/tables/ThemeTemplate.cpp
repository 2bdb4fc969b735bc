/*
 * Binds a theme row's appearance values and its reference to level rows.
 */
#include "game/data/tables/ThemeTemplate.h"

#include "game/data/tables/LevelTemplate.h"

const std::vector<ConfigColumn<ThemeTemplate>>& ThemeTemplate::Columns() {
    using R = ThemeTemplate;
    // Nine entries, one fewer than sMinFields, so adding or removing an entry also bears on that
    // limit.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("name", &R::name),
        Col::Str<R>("skybox", &R::skybox),
        Col::Bool<R>("enableStamp", &R::enableStamp),
        Col::Str<R>("defaultTireEffect", &R::defaultTireEffect),
        Col::Int<R>("fogR", &R::fogR),
        Col::Int<R>("fogG", &R::fogG),
        Col::Int<R>("fogB", &R::fogB),
        Col::Str<R>("icon", &R::icon),
        Col::Refs<R>("level", &R::levelList, &R::level),
    };
    return columns;
}
