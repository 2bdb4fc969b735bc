/*
 * Turns clip JSON into per-bone curves and time-ordered events, and evaluates one curve at a given
 * time. The registered loader passes file text to FromJsonText, which parses it and hands the
 * document to FromJson. An unusable document yields null, while a bad curve or event is dropped
 * with a warning and the rest of the clip is kept. Rotation and Euler curves keep different key
 * formats in memory, but Sample returns a quaternion for both.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/resources/Resources.h"

namespace {

// Leaves out untouched when the name is unknown.
bool ReadProperty(std::string_view text, ClipProperty& out) {
    if (text == "position")
        out = ClipProperty::Position;
    else if (text == "rotation")
        out = ClipProperty::Rotation;
    else if (text == "euler")
        out = ClipProperty::Euler;
    else if (text == "scale")
        out = ClipProperty::Scale;
    else
        return false;
    return true;
}

// Rotation keys are quaternions with four numbers; Euler angles, like positions and scales, have
// three.
size_t Width(ClipProperty p) {
    return p == ClipProperty::Rotation ? 4 : 3;
}

// The array length must match exactly: [0, 90, 0] is accepted for euler and refused for rotation.
// On failure out may be partly written, so callers must discard it; with width 3 its fourth
// component is not touched.
bool ReadValue(const nlohmann::json& v, size_t width, Vec4& out) {
    if (!v.is_array() || v.size() != width) return false;
    for (size_t i = 0; i < width; ++i) {
        if (!v[i].is_number()) return false;
        out[int(i)] = v[i].get<float>();
    }
    return true;
}

}  // namespace

// The source text identifies the clip in warnings and serves as its name when the JSON gives none.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Warning("[Anim] clip {} is not a JSON object; not loaded", source);
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->mName = JsonRecord::String(json, "name").ValueOr(std::string(source));
    clip->mLoop = JsonRecord::Bool(json, "loop").ValueOr(false);

    float lastKey = 0.0f;
    if (auto curves = JsonRecord::Array(json, "curves"); curves.HasValue()) {
        for (size_t c = 0; c < (*curves.value)->size(); ++c) {
            const nlohmann::json& cj = (**curves.value)[c];
            ClipCurve curve;
            const auto bone = JsonRecord::String(cj, "bone");
            const auto property = JsonRecord::String(cj, "property");
            const auto keys = JsonRecord::Array(cj, "keys");
            // The order matters: ReadProperty dereferences the property value, so its presence is
            // checked first.
            if (!bone.HasValue() || !property.HasValue() || !ReadProperty(*property.value, curve.property) ||
                !keys.HasValue()) {
                Log::Warning("[Anim] clip {}: curve {} needs a bone, a known property and keys; skipped",
                             clip->mName, c);
                continue;
            }
            curve.bone = *bone.value;
            std::vector<Keyframe> frames;
            bool ok = true;
            // One bad key rejects the whole curve, since leaving the key out would silently change
            // the motion between its neighbours.
            for (const nlohmann::json& kj : **keys.value) {
                Keyframe k;
                const auto t = JsonRecord::Float(kj, "t");
                // The contains test guards the lookup after it, because indexing a const JSON
                // object with an absent key is undefined.
                if (!t.HasValue() || !kj.contains("v") ||
                    !ReadValue(kj["v"], Width(curve.property), k.value)) {
                    ok = false;
                    break;
                }
                k.time = *t.value;
                // Any tangent text other than "linear", or none, means smooth.
                k.tangent = JsonRecord::String(kj, "tangent").ValueOr("smooth") == "linear"
                                ? TangentMode::Linear
                                : TangentMode::Smooth;
                if (curve.property == ClipProperty::Rotation) {
                    // Neighbouring keys in one hemisphere, so blending takes the short way round.
                    const Quat q = Quat(k.value.x, k.value.y, k.value.z, k.value.w).Normalized();
                    k.value = Vec4(q.x, q.y, q.z, q.w);
                    // q and -q are the same rotation. After (0, 0, 0, 1), a key of (0, 0, 0, -1)
                    // gives a dot product of -1 and is stored as (0, 0, 0, 1). The comparison uses
                    // the previous key as stored, so the sign stays consistent along the whole
                    // curve.
                    if (!frames.empty() && Vec4::Dot(frames.back().value, k.value) < 0) k.value = -k.value;
                }
                frames.push_back(k);
            }
            // An empty keys array is refused here too, so every stored curve has at least one key.
            if (!ok || frames.empty()) {
                Log::Warning("[Anim] clip {}: curve {} ({}) has a bad key; skipped", clip->mName, c,
                             curve.bone);
                continue;
            }
            curve.curve = AnimationCurve(std::move(frames));
            // Only curves that are kept extend the default length.
            lastKey = std::max(lastKey, curve.curve.endTime());
            clip->mCurves.push_back(std::move(curve));
        }
    }
    // A given length wins even when it is shorter than the last key. Without one, curves ending at
    // 1.0 and 1.5 give 1.5; a negative result becomes 0.
    clip->mLength = std::max(0.0f, JsonRecord::Float(json, "length").ValueOr(lastKey));

    if (auto events = JsonRecord::Array(json, "events"); events.HasValue()) {
        for (const nlohmann::json& ej : **events.value) {
            AnimationEvent e;
            const auto t = JsonRecord::Float(ej, "t");
            const auto fn = JsonRecord::String(ej, "function");
            if (!t.HasValue() || !fn.HasValue()) {
                Log::Warning("[Anim] clip {}: an event needs a time and a function; skipped", clip->mName);
                continue;
            }
            e.time = *t.value;
            e.function = *fn.value;
            e.floatParameter = JsonRecord::Float(ej, "float").ValueOr(0.0f);
            e.intParameter = JsonRecord::Int(ej, "int").ValueOr(0);
            e.stringParameter = JsonRecord::String(ej, "string").ValueOr("");
            clip->mEvents.push_back(std::move(e));
        }
        // The stable sort keeps events with the same time in file order.
        std::stable_sort(clip->mEvents.begin(), clip->mEvents.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJsonText(std::string_view text, std::string_view source) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    if (json.is_null()) {
        Log::Warning("[Anim] clip {} is not valid JSON ({}); not loaded", source, error);
        return nullptr;
    }
    return FromJson(json, source);
}

// The index is not checked and must be below the number of curves, which can be smaller than in
// the JSON because bad ones were skipped.
Vec4 AnimationClip::Sample(size_t curve, float seconds) const {
    const ClipCurve& c = mCurves[curve];
    const Vec4 v = c.curve.Evaluate(seconds);
    switch (c.property) {
    case ClipProperty::Rotation: {
        // Blending component by component shortens a quaternion: halfway between (0, 0, 0, 1) and
        // (0, 0, 0.707, 0.707) the length is about 0.92, so it is brought back to 1.
        const Quat q = Quat(v.x, v.y, v.z, v.w).Normalized();
        return {q.x, q.y, q.z, q.w};
    }
    case ClipProperty::Euler: {
        // Angles are blended before conversion, so a curve can turn more than half a circle
        // between two keys, which rotation keys cannot.
        const Quat q = Quat::FromEuler(v.x, v.y, v.z);
        return {q.x, q.y, q.z, q.w};
    }
    default:
        return v;
    }
}

void AnimationClip::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<AnimationClip>("AnimationClip", {"clip.json"}, [](const ResourceFile& file) {
        const std::optional<std::string> text = file.ReadAll();
        // An unreadable file gives null without reaching the parser; otherwise the path becomes
        // the source name.
        return text ? FromJsonText(*text, file.path) : nullptr;
    });
}
