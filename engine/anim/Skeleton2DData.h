#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/resources/Resource.h"

class Resources;

/// One named animation of a 2D skeleton: image sequences on slots and keyframed parts.
struct Skeleton2DAnimation {
    struct FrameSequence {
        std::string slot;
        float framesPerSecond = 10.0f;
        std::vector<std::string> images;
    };
    struct PartTrack {
        std::string part;     // node name under the skeleton's object
        AnimationCurve pose;  // (x, y, rotation in degrees, uniform scale), x and y in local units
    };
    std::string name;
    float duration = 0.0f;  // seconds
    std::vector<FrameSequence> frames;
    std::vector<PartTrack> parts;
};

/// Skins and animations of a 2D skeletal character, shared by every instance.
/// Loaded by path from NAME.skeleton.json files.
class Skeleton2DData : public Resource {
public:
    static void RegisterLoader(Resources& resources);

    /// JSON: {"skins": [names], "animations": [{"name", "duration" (s, default the last key or
    /// frame), "frames": [{"slot", "fps", "images": [..]}], "parts": [{"part", "keys": [{"t",
    /// "v": [x, y, degrees, scale]}]}]}]}. Bad entries are skipped with a warning; null when
    /// nothing usable is left.
    static std::shared_ptr<Skeleton2DData> FromJson(const nlohmann::json& json, std::string_view source = "");
    static std::shared_ptr<Skeleton2DData> FromJsonText(std::string_view text, std::string_view source = "");

    const std::vector<std::string>& skins() const { return mSkins; }
    const std::vector<Skeleton2DAnimation>& animations() const { return mAnimations; }
    const Skeleton2DAnimation* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;

private:
    std::vector<std::string> mSkins;
    std::vector<Skeleton2DAnimation> mAnimations;
};
