/*
 * Compares ids by kind first, then by the one value that kind uses.
 */
#include "engine/tween/TweenId.h"

TweenId::TweenId(const EngineObject* object) {
    // A null object leaves the id unset, and unset ids match each other.
    if (!object) return;
    mKind = Kind::Object;
    mObject = object->handle();
}

bool TweenId::operator==(const TweenId& other) const {
    if (mKind != other.mKind) return false;
    switch (mKind) {
    case Kind::None:
        return true;
    case Kind::Int:
        return mInt == other.mInt;
    case Kind::Text:
        return mText == other.mText;
    case Kind::Object:
        return mObject.slot == other.mObject.slot && mObject.generation == other.mObject.generation;
    }
    return false;
}
