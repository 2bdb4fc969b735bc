/*
 * Describes how a weapon's table row is read into WeaponTemplate. Plain values go straight into
 * their fields, while the Refs columns connect the weapon to its quality, sound, motion and
 * attribute rows, each with a list and a single pointer.
 */
#include "game/data/tables/WeaponTemplate.h"

#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"

const std::vector<ConfigColumn<WeaponTemplate>>& WeaponTemplate::Columns() {
    using R = WeaponTemplate;
    // The order of entries matters: a column the game does not read still needs its Unused
    // placeholder, or the fields after it would take their neighbours' data. Built once, on the
    // first call.
    static const std::vector<ConfigColumn<R>> columns = {
        Col::Str<R>("name", &R::name),
        Col::Refs<R>("quality", &R::qualityList, &R::quality),
        Col::Bool<R>("activityGet", &R::activityGet),
        Col::Int<R>("unlockLevel", &R::unlockLevel),
        Col::Unused<R>(),  // not read by the game; keeps later fields in place
        Col::Unused<R>(),  // not read by the game; keeps later fields in place
        Col::Int<R>("getGemPrice", &R::getGemPrice),
        Col::Int<R>("getAdsTimes", &R::getAdsTimes),
        Col::Str<R>("prefabPath", &R::prefabPath),
        Col::Str<R>("icon", &R::icon),
        Col::Refs<R>("sound", &R::soundList, &R::sound),
        Col::Refs<R>("motion", &R::motionList, &R::motion),
        Col::Enum<R>("type", &R::type),
        Col::Bool<R>("attackMultipleTargets", &R::attackMultipleTargets),
        Col::Float<R>("attackBufferTime", &R::attackBufferTime),
        Col::Str<R>("attackEffect", &R::attackEffect),
        Col::Str<R>("hitEffect", &R::hitEffect),
        Col::Bool<R>("hitEffectToHead", &R::hitEffectToHead),
        Col::Bool<R>("singleHand", &R::singleHand),
        Col::Refs<R>("attribute", &R::attributeList, &R::attribute),
    };
    return columns;
}
