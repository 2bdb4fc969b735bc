#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resource.h"

class Resources;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into parameters()
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// Which other transitions may cut into a transition while it runs.
enum class TransitionInterruption { None, Source, Destination, SourceThenDestination, DestinationThenSource };

struct AnimatorTransition {
    int from = -1;  // state index; -1 for the layer's any-state transitions
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // seconds, or normalised source time unless fixedDuration
    bool fixedDuration = true;
    float offset = 0.0f;  // normalised start time of the destination
    TransitionInterruption interruption = TransitionInterruption::None;
    bool canTransitionToSelf = true;  // any-state transitions only
};

/// The animated property of one bone that clips write; every animator binds the
/// controller's channels to its own bones.
enum class PoseChannelKind { Position, Rotation, Scale };

struct PoseChannel {
    std::string bone;  // "" is the animator's own object
    PoseChannelKind kind = PoseChannelKind::Position;
};

struct AnimatorState {
    std::string name;
    int shortHash = 0;
    int fullHash = 0;                           // of "Layer.name"
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state that only keeps time
    std::vector<int> curveChannels;             // channel index of each curve of the clip
    float speed = 1.0f;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<int> transitions;  // indices into the layer's transitions, in priority order
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;  // the base layer always counts fully
    int defaultState = -1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;
};

/// A state machine asset: parameters, layers of states and transitions, and the clips they play.
/// Shared read-only by every animator that uses it. Loaded by path from NAME.controller.json
/// files, whose clips are embedded or are clip resources named by their paths.
class AnimatorController : public Resource {
public:
    static void RegisterLoader(Resources& resources);

    /// Finds clips the controller names but does not embed (by resource path); may return null.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

    /// JSON: {"name", "parameters": [{"name", "type": "float"|"int"|"bool"|"trigger", "default"}],
    /// "clips": [clip...], "layers": [{"name", "weight", "defaultState", "states": [{"name", "clip",
    /// "speed", "length", "loop"}], "transitions": [{"from": state or "Any State", "to",
    /// "conditions": [{"parameter", "mode": "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual",
    /// "threshold"}], "exitTime", "duration", "fixedDuration", "offset", "interruption":
    /// "none"|"source"|"destination"|"sourceThenDestination"|"destinationThenSource",
    /// "canTransitionToSelf"}]}]}. A transition with "exitTime" has an exit time. Bad entries are
    /// skipped with a warning; null when there is no usable layer.
    static std::shared_ptr<AnimatorController>
    FromJson(const nlohmann::json& json, const ClipResolver& clips = {}, std::string_view source = "");
    static std::shared_ptr<AnimatorController>
    FromJsonText(std::string_view text, const ClipResolver& clips = {}, std::string_view source = "");

    const std::string& name() const { return mName; }
    const std::vector<AnimatorParameter>& parameters() const { return mParameters; }
    const std::vector<AnimatorLayer>& layers() const { return mLayers; }
    const std::vector<PoseChannel>& channels() const { return mChannels; }

    /// Index into parameters(), or -1.
    int FindParameter(int hash) const;
    /// State index on the layer matching a short-name or full-path hash, or -1.
    int FindState(int layer, int hash) const;

private:
    int ChannelFor(const std::string& bone, PoseChannelKind kind);

    std::string mName;
    std::vector<AnimatorParameter> mParameters;
    std::vector<AnimatorLayer> mLayers;
    std::vector<PoseChannel> mChannels;
};
