/*
 * Binds the columns of a motorcycle row, including references to rider skins, a quality tier and
 * upgrade levels. The entries stand for fields by position, so the order of the list matters as
 * much as its content: the two placeholders near the end hold the place of fields that have no
 * member.
 */
#include "game/data/tables/MotorcycleTemplate.h"

#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SuitTemplate.h"

const std::vector<ConfigColumn<MotorcycleTemplate>>& MotorcycleTemplate::Columns() {
    using R = MotorcycleTemplate;
    // There are 25 entries, placeholders included. unlockLevel is the 20th, the placeholders are
    // the 21st and 22nd, and getGemPrice is the 23rd; without them getGemPrice would move up to
    // 21st place and read the wrong field.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("prefabPath", &R::prefabPath),
        Col::Enum<R>("type", &R::type),
        Col::Str<R>("stampBrush", &R::stampBrush),
        Col::Int<R>("stampSize", &R::stampSize),
        Col::Str<R>("animatorPath", &R::animatorPath),
        Col::Str<R>("playerSkin", &R::playerSkin),
        Col::Refs<R>("playerSkinTexture", &R::playerSkinTextureList, &R::playerSkinTexture),
        Col::Bool<R>("needHat", &R::needHat),
        Col::Str<R>("thumbnail", &R::thumbnail),
        Col::Str<R>("icon", &R::icon),
        Col::Str<R>("name", &R::name),
        Col::Refs<R>("quality", &R::qualityList, &R::quality),
        Col::Str<R>("accelerateEffect", &R::accelerateEffect),
        Col::Str<R>("tireTrace", &R::tireTrace),
        Col::Str<R>("trailEffect", &R::trailEffect),
        Col::Enum<R>("capacity", &R::capacity),
        Col::Str<R>("capacityIcon", &R::capacityIcon),
        Col::Float<R>("capacityDuration", &R::capacityDuration),
        Col::Bool<R>("activityGet", &R::activityGet),
        Col::Int<R>("unlockLevel", &R::unlockLevel),
        Col::Unused<R>(),  // not read by the game; keeps later fields in place
        Col::Unused<R>(),  // not read by the game; keeps later fields in place
        Col::Int<R>("getGemPrice", &R::getGemPrice),
        Col::Int<R>("getAdsTimes", &R::getAdsTimes),
        Col::Refs<R>("attribute", &R::attributeList, &R::attribute),
    };
    return columns;
}
