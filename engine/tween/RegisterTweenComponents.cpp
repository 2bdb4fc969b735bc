/*
 * Describes two tween components to the world's component registry, tying strings to their public
 * fields. Enum fields also carry a table that pairs names with values, and both components take
 * their ease and loop tables from the same helpers, so a name means the same value in either.
 */
#include "engine/tween/RegisterTweenComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenAnimation.h"

namespace {

// Quantity has no entry, so it cannot be chosen by name. A new curve needs a line here as well as
// a case in Easing::Evaluate: without the line it has no name, and without the case it plays as
// linear.
std::vector<std::pair<std::string, Ease>> EaseNames() {
    return {
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce}, {"Flash", Ease::Flash},
    };
}

// PathTween gets Incremental from this table too, but plays it as Restart.
std::vector<std::pair<std::string, LoopType>> LoopNames() {
    return {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
}

}  // namespace

void RegisterTweenComponents(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The strings are independent of the C++ names: renaming a member leaves its string as it was,
    // while editing a string changes what the registry is given. The kind and rotateMode tables
    // stand in place because PathTween has no such fields.
    registry.Register<TweenAnimation>("TweenAnimation")
        .Enum("kind", &TweenAnimation::kind,
              {{"Move", TweenAnimation::Kind::Move},
               {"LocalMove", TweenAnimation::Kind::LocalMove},
               {"Rotate", TweenAnimation::Kind::Rotate},
               {"LocalRotate", TweenAnimation::Kind::LocalRotate},
               {"Scale", TweenAnimation::Kind::Scale}})
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Enum("ease", &TweenAnimation::ease, EaseNames())
        .Field("delay", &TweenAnimation::delay)
        .Field("loops", &TweenAnimation::loops)
        .Enum("loopType", &TweenAnimation::loopType, LoopNames())
        .Field("relative", &TweenAnimation::relative)
        .Enum("rotateMode", &TweenAnimation::rotateMode,
              {{"Fast", RotateMode::Fast}, {"Beyond360", RotateMode::Beyond360}})
        .Field("unscaledTime", &TweenAnimation::unscaledTime)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("id", &TweenAnimation::id);
    // Only the settings are registered. The handle, built path, running lengths and progress are
    // left out because Play makes them afresh from the waypoints and the transform's position.
    registry.Register<PathTween>("PathTween")
        .Field("waypoints", &PathTween::waypoints)
        .Field("duration", &PathTween::duration)
        .Enum("ease", &PathTween::ease, EaseNames())
        .Field("loops", &PathTween::loops)
        .Enum("loopType", &PathTween::loopType, LoopNames())
        .Field("unscaledTime", &PathTween::unscaledTime)
        .Field("autoPlay", &PathTween::autoPlay)
        .Field("id", &PathTween::id);
}
