/*
 * Binds a sound row's clip path, two float settings and loop flag to members spelled exactly like
 * the columns.
 */
#include "game/data/tables/SoundTemplate.h"

const std::vector<ConfigColumn<SoundTemplate>>& SoundTemplate::Columns() {
    using R = SoundTemplate;
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("ClipPath", &R::ClipPath),
        Col::Float<R>("Delay", &R::Delay),
        Col::Float<R>("volume", &R::volume),
        Col::Bool<R>("IsLoop", &R::IsLoop),
    };
    return columns;
}
