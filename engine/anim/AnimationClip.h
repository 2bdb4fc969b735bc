#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/resources/Resource.h"

class Resources;

/// What a clip curve drives on its bone, in the bone's local space.
enum class ClipProperty {
    Position,  // metres
    Rotation,  // quaternion keys (x, y, z, w)
    Euler,     // degrees, turned into the rotation
    Scale,
};

struct ClipCurve {
    /// Bone name found under the animator's object; a name with '/' is a path from it, and ""
    /// is the animator's own object (root motion).
    std::string bone;
    ClipProperty property = ClipProperty::Position;
    AnimationCurve curve;
};

/// A call the clip makes when its playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string function;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

/// Keyframes of named bones, shared read-only by every animator that plays it.
/// Loaded by path from NAME.clip.json files.
class AnimationClip : public Resource {
public:
    static void RegisterLoader(Resources& resources);

    /// JSON: {"name", "length" (s, default the last key), "loop", "curves": [{"bone",
    /// "property": "position"|"rotation"|"euler"|"scale", "keys": [{"t", "v": [..],
    /// "tangent": "smooth"|"linear"}]}], "events": [{"t", "function", "float", "int", "string"}]}.
    /// Bad curves and events are skipped with a warning; null when the clip is unusable.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, std::string_view source = "");
    static std::shared_ptr<AnimationClip> FromJsonText(std::string_view text, std::string_view source = "");

    const std::string& name() const { return mName; }
    float length() const { return mLength; }  // seconds
    bool isLooping() const { return mLoop; }
    const std::vector<ClipCurve>& curves() const { return mCurves; }
    const std::vector<AnimationEvent>& events() const { return mEvents; }  // sorted by time

    /// Local value of one curve at a time in seconds; rotations come out as unit quaternions (x, y, z, w).
    Vec4 Sample(size_t curve, float seconds) const;

private:
    std::string mName;
    float mLength = 0.0f;
    bool mLoop = false;
    std::vector<ClipCurve> mCurves;
    std::vector<AnimationEvent> mEvents;
};
