/*
 * Builds a controller from JSON in dependency order: parameters, then embedded clips, then for one
 * layer at a time its states followed by its transitions. The order matters because names are
 * resolved on the spot to indices into lists that must already be filled, so playback can work
 * with plain indices and hashes. Text goes through FromJsonText into FromJson, and the resource
 * loader feeds it file contents plus a resolver that loads clips as resources. An entry that can't
 * be used is logged and left out while the rest loads.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

constexpr std::string_view sAnyState = "Any State";

bool ReadType(std::string_view text, AnimatorParameterType& out) {
    if (text == "float")
        out = AnimatorParameterType::Float;
    else if (text == "int")
        out = AnimatorParameterType::Int;
    else if (text == "bool")
        out = AnimatorParameterType::Bool;
    else if (text == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ReadMode(std::string_view text, ConditionMode& out) {
    if (text == "if")
        out = ConditionMode::If;
    else if (text == "ifNot")
        out = ConditionMode::IfNot;
    else if (text == "greater")
        out = ConditionMode::Greater;
    else if (text == "less")
        out = ConditionMode::Less;
    else if (text == "equals")
        out = ConditionMode::Equals;
    else if (text == "notEqual")
        out = ConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Unknown text returns false and leaves out untouched, so a transition whose interruption isn't
// recognised keeps its default of None and is still loaded.
bool ReadInterruption(std::string_view text, TransitionInterruption& out) {
    if (text == "none")
        out = TransitionInterruption::None;
    else if (text == "source")
        out = TransitionInterruption::Source;
    else if (text == "destination")
        out = TransitionInterruption::Destination;
    else if (text == "sourceThenDestination")
        out = TransitionInterruption::SourceThenDestination;
    else if (text == "destinationThenSource")
        out = TransitionInterruption::DestinationThenSource;
    else
        return false;
    return true;
}

// Parameter values share one float representation whatever their type, so conditions can compare
// them uniformly. An int passes through float and is exact up to 16777216 in magnitude; larger
// ones may round.
float DefaultValue(const nlohmann::json& pj, AnimatorParameterType type) {
    if (type == AnimatorParameterType::Float) return JsonRecord::Float(pj, "default").ValueOr(0.0f);
    if (type == AnimatorParameterType::Int) return float(JsonRecord::Int(pj, "default").ValueOr(0));
    return JsonRecord::Bool(pj, "default").ValueOr(false) ? 1.0f : 0.0f;
}

// Calls fn with an element and its position in the JSON array; without a readable array it does
// nothing, so optional lists need no check by callers. A return inside fn skips that one entry.
// The position counts skipped entries too, so it suits messages but not indexing into the lists
// being built.
template <class F> void ForEach(const nlohmann::json& obj, std::string_view key, F&& fn) {
    const auto list = JsonRecord::Array(obj, key);
    if (!list.HasValue()) return;
    for (size_t i = 0; i < (*list.value)->size(); ++i)
        fn((**list.value)[i], i);
}

}  // namespace

// Curves from different states and layers that write the same property of the same bone share one
// channel. Channels are only appended, so an index already stored in a state's curveChannels stays
// valid.
int AnimatorController::ChannelFor(const std::string& bone, PoseChannelKind kind) {
    for (size_t i = 0; i < mChannels.size(); ++i)
        if (mChannels[i].kind == kind && mChannels[i].bone == bone) return int(i);
    mChannels.push_back({bone, kind});
    return int(mChannels.size() - 1);
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].hash == hash) return int(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || size_t(layer) >= mLayers.size()) return -1;
    const auto& states = mLayers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].fullHash == hash || states[i].shortHash == hash) return int(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const ClipResolver& resolve,
                                                                 std::string_view source) {
    if (!json.is_object()) {
        Log::Warning("[Anim] controller {} is not a JSON object; not loaded", source);
        return nullptr;
    }
    auto ctl = std::make_shared<AnimatorController>();
    ctl->mName = JsonRecord::String(json, "name").ValueOr(std::string(source));
    const std::string& who = ctl->mName;

    ForEach(json, "parameters", [&](const nlohmann::json& pj, size_t i) {
        AnimatorParameter p;
        const auto name = JsonRecord::String(pj, "name");
        const auto type = JsonRecord::String(pj, "type");
        if (!name.HasValue() || !type.HasValue() || !ReadType(*type.value, p.type)) {
            Log::Warning("[Anim] controller {}: parameter {} needs a name and a known type; skipped", who, i);
            return;
        }
        p.name = *name.value;
        p.hash = AnimatorHash::Of(p.name);
        if (ctl->FindParameter(p.hash) >= 0) {
            Log::Warning("[Anim] controller {}: parameter {} is declared twice; the first one counts", who,
                         p.name);
            return;
        }
        p.defaultValue = DefaultValue(pj, p.type);
        ctl->mParameters.push_back(std::move(p));
    });

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    ForEach(json, "clips", [&](const nlohmann::json& cj, size_t) {
        if (auto clip = AnimationClip::FromJson(cj, who)) clips[clip->name()] = std::move(clip);
    });
    // Embedded clips win over the resolver. A resolved clip is stored under the requested name, so
    // further states using it share the object without asking the resolver again; a failed lookup
    // isn't stored and is repeated for the next state that names it.
    auto findClip = [&](const std::string& name) -> std::shared_ptr<const AnimationClip> {
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        auto clip = resolve ? resolve(name) : nullptr;
        if (clip) clips[name] = clip;
        return clip;
    };

    ForEach(json, "layers", [&](const nlohmann::json& lj, size_t li) {
        AnimatorLayer layer;
        layer.name =
            JsonRecord::String(lj, "name").ValueOr(li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
        // The first layer that is kept counts as the base layer, not necessarily the first in the
        // JSON: if entry 0 has no states and is dropped, entry 1 with weight 0.5 gets 1.0.
        layer.weight = ctl->mLayers.empty()
                           ? 1.0f
                           : std::clamp(JsonRecord::Float(lj, "weight").ValueOr(1.0f), 0.0f, 1.0f);
        ForEach(lj, "states", [&](const nlohmann::json& sj, size_t si) {
            AnimatorState s;
            const auto name = JsonRecord::String(sj, "name");
            if (!name.HasValue() || name.value->empty()) {
                Log::Warning("[Anim] controller {}: layer {} state {} has no name; skipped", who, layer.name,
                             si);
                return;
            }
            s.name = *name.value;
            s.shortHash = AnimatorHash::Of(s.name);
            s.fullHash = AnimatorHash::Of(layer.name + "." + s.name);
            // Rejecting a repeat before its clip is looked up keeps it from adding channels, and
            // leaves short hashes unique within the layer for FindState.
            for (const AnimatorState& other : layer.states)
                if (other.shortHash == s.shortHash) {
                    Log::Warning("[Anim] controller {}: state {} appears twice on {}; the first one counts",
                                 who, s.name, layer.name);
                    return;
                }
            if (const auto clipName = JsonRecord::String(sj, "clip"); clipName.HasValue()) {
                s.clip = findClip(*clipName.value);
                if (!s.clip)
                    Log::Warning("[Anim] controller {}: clip {} of state {} not found; the state stays still",
                                 who, *clipName.value, s.name);
            }
            // Entry i belongs to curve i of the clip, so exactly one channel is pushed per curve,
            // in curve order. A property that is neither Position nor Scale is bound as Rotation.
            if (s.clip)
                for (const ClipCurve& c : s.clip->curves())
                    s.curveChannels.push_back(ctl->ChannelFor(
                        c.bone, c.property == ClipProperty::Position ? PoseChannelKind::Position
                                : c.property == ClipProperty::Scale  ? PoseChannelKind::Scale
                                                                     : PoseChannelKind::Rotation));
            s.speed = JsonRecord::Float(sj, "speed").ValueOr(1.0f);
            // An explicit length wins, then the clip's, then 1 second. Zero is allowed: the player
            // treats such a state as finished as soon as time moves, instead of dividing by it.
            s.length =
                std::max(0.0f, JsonRecord::Float(sj, "length").ValueOr(s.clip ? s.clip->length() : 1.0f));
            s.loop = JsonRecord::Bool(sj, "loop").ValueOr(s.clip && s.clip->isLooping());
            layer.states.push_back(std::move(s));
        });
        // Stored layers thus have at least one state, which makes 0 a valid fallback for
        // defaultState below.
        if (layer.states.empty()) {
            Log::Warning("[Anim] controller {}: layer {} has no states; skipped", who, layer.name);
            return;
        }
        auto stateIndex = [&](std::string_view name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return int(i);
            return -1;
        };
        layer.defaultState = 0;
        if (const auto def = JsonRecord::String(lj, "defaultState"); def.HasValue()) {
            const int found = stateIndex(*def.value);
            if (found >= 0)
                layer.defaultState = found;
            else
                Log::Warning("[Anim] controller {}: default state {} not found; using the first", who,
                             *def.value);
        }

        ForEach(lj, "transitions", [&](const nlohmann::json& tj, size_t ti) {
            AnimatorTransition t;
            const std::string from = JsonRecord::String(tj, "from").ValueOr("");
            const std::string to = JsonRecord::String(tj, "to").ValueOr("");
            // -1 stands both for any state and for a name that wasn't found, so the check below
            // looks at the text again: "Any State" passes with -1, while an unknown "Run" gives
            // the same -1 and is skipped.
            t.from = from == sAnyState ? -1 : stateIndex(from);
            t.to = stateIndex(to);
            if ((t.from < 0 && from != sAnyState) || t.to < 0) {
                Log::Warning(
                    "[Anim] controller {}: transition {} on {} ({} -> {}) names a missing state; skipped",
                    who, ti, layer.name, from, to);
                return;
            }
            // A return in the lambda leaves just one condition, so ok carries the failure out. The
            // whole transition is then dropped, since keeping it without the bad condition would
            // let it fire more easily than written.
            bool ok = true;
            ForEach(tj, "conditions", [&](const nlohmann::json& cj, size_t) {
                AnimatorCondition c;
                const auto param = JsonRecord::String(cj, "parameter");
                const auto mode = JsonRecord::String(cj, "mode");
                c.parameter = param.HasValue() ? ctl->FindParameter(AnimatorHash::Of(*param.value)) : -1;
                if (c.parameter < 0 || !mode.HasValue() || !ReadMode(*mode.value, c.mode)) {
                    ok = false;
                    return;
                }
                c.threshold = JsonRecord::Float(cj, "threshold").ValueOr(0.0f);
                t.conditions.push_back(c);
            });
            const auto exit = JsonRecord::Float(tj, "exitTime");
            t.hasExitTime = exit.HasValue();
            t.exitTime = std::max(0.0f, exit.ValueOr(1.0f));
            // With no conditions and no exit time nothing would hold the transition back: the
            // player's test over an empty condition list is true, so it would fire as soon as it
            // was tried.
            if (!ok || (t.conditions.empty() && !t.hasExitTime)) {
                Log::Warning("[Anim] controller {}: transition {} on {} ({} -> {}) has a bad condition or "
                             "none at all; "
                             "skipped",
                             who, ti, layer.name, from, to);
                return;
            }
            t.duration = std::max(0.0f, JsonRecord::Float(tj, "duration").ValueOr(0.0f));
            t.fixedDuration = JsonRecord::Bool(tj, "fixedDuration").ValueOr(true);
            t.offset = JsonRecord::Float(tj, "offset").ValueOr(0.0f);
            if (const auto in = JsonRecord::String(tj, "interruption");
                in.HasValue() && !ReadInterruption(*in.value, t.interruption))
                Log::Warning("[Anim] controller {}: transition {} has an unknown interruption {}; none", who,
                             ti, *in.value);
            t.canTransitionToSelf = JsonRecord::Bool(tj, "canTransitionToSelf").ValueOr(true);
            // States refer to transitions by index because the vector may reallocate as it grows.
            // Indices are appended in JSON order and the player takes the first one that holds, so
            // the order in the file is the priority.
            const int index = int(layer.transitions.size());
            layer.transitions.push_back(std::move(t));
            const AnimatorTransition& added = layer.transitions.back();
            if (added.from < 0)
                layer.anyStateTransitions.push_back(index);
            else
                layer.states[size_t(added.from)].transitions.push_back(index);
        });
        ctl->mLayers.push_back(std::move(layer));
    });

    if (ctl->mLayers.empty()) {
        Log::Warning("[Anim] controller {} has no usable layer; not loaded", who);
        return nullptr;
    }
    return ctl;
}

std::shared_ptr<AnimatorController>
AnimatorController::FromJsonText(std::string_view text, const ClipResolver& clips, std::string_view source) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    if (json.is_null()) {
        Log::Warning("[Anim] controller {} is not valid JSON ({}); not loaded", source, error);
        return nullptr;
    }
    return FromJson(json, clips, source);
}

void AnimatorController::RegisterLoader(Resources& resources) {
    // The loader lives in `resources`, so the reference outlives every call.
    resources.RegisterLoader<AnimatorController>(
        "AnimatorController", {"controller.json"}, [&resources](const ResourceFile& file) {
            const std::optional<std::string> text = file.ReadAll();
            if (!text) return std::shared_ptr<AnimatorController>();
            // Clip names that aren't embedded are used as resource paths, so loading a controller
            // can load clips from the same Resources object in the middle of its own load.
            const ClipResolver clips = [&resources](std::string_view path) {
                return std::shared_ptr<const AnimationClip>(resources.Load<AnimationClip>(path));
            };
            return FromJsonText(*text, clips, file.path);
        });
}
