/*
 * Turns skeleton JSON into shared animation data and answers lookups by name. The registered
 * loader reads the file and passes its text through FromJsonText to FromJson, and a failure at any
 * of these steps yields null. FromJson drops bad entries one by one, so one broken sequence or
 * part does not cost the rest of the animation. What survives meets the conditions
 * SkeletonAnimation2D plays by: at least one skin, and no empty image list.
 */
#include "engine/anim/Skeleton2DData.h"

#include <algorithm>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

std::shared_ptr<Skeleton2DData> Skeleton2DData::FromJson(const nlohmann::json& json,
                                                         std::string_view source) {
    if (!json.is_object()) {
        Log::Warning("[Anim] skeleton {} is not a JSON object; not loaded", source);
        return nullptr;
    }
    auto data = std::make_shared<Skeleton2DData>();
    if (const auto skins = JsonRecord::Array(json, "skins"); skins.HasValue())
        for (const nlohmann::json& s : **skins.value)
            if (s.is_string()) data->mSkins.push_back(s.get<std::string>());
    // Keeps skins() from being empty, which SkeletonAnimation2D::Initialize needs when it takes
    // the front one.
    if (data->mSkins.empty()) data->mSkins.push_back("default");

    const auto animations = JsonRecord::Array(json, "animations");
    if (animations.HasValue()) {
        for (const nlohmann::json& aj : **animations.value) {
            Skeleton2DAnimation a;
            const auto name = JsonRecord::String(aj, "name");
            if (!name.HasValue() || name.value->empty()) {
                Log::Warning("[Anim] skeleton {}: an animation has no name; skipped", source);
                continue;
            }
            a.name = *name.value;
            // Latest end among the accepted sequences and parts; rejected ones do not lengthen the
            // animation.
            float end = 0.0f;
            if (const auto frames = JsonRecord::Array(aj, "frames"); frames.HasValue()) {
                for (const nlohmann::json& fj : **frames.value) {
                    Skeleton2DAnimation::FrameSequence f;
                    f.slot = JsonRecord::String(fj, "slot").ValueOr("");
                    f.framesPerSecond = JsonRecord::Float(fj, "fps").ValueOr(10.0f);
                    if (const auto images = JsonRecord::Array(fj, "images"); images.HasValue())
                        for (const nlohmann::json& img : **images.value)
                            if (img.is_string()) f.images.push_back(img.get<std::string>());
                    // The rate is a divisor just below, and attachment() indexes the last image,
                    // so a zero rate or an empty list must not get through.
                    if (f.slot.empty() || f.images.empty() || f.framesPerSecond <= 0.0f) {
                        Log::Warning("[Anim] skeleton {}: animation {} has a bad frame sequence; skipped",
                                     source, a.name);
                        continue;
                    }
                    // Every image gets an equal share of time: 12 images at 10 per second end at
                    // 1.2 s.
                    end = std::max(end, float(f.images.size()) / f.framesPerSecond);
                    a.frames.push_back(std::move(f));
                }
            }
            if (const auto parts = JsonRecord::Array(aj, "parts"); parts.HasValue()) {
                for (const nlohmann::json& pj : **parts.value) {
                    Skeleton2DAnimation::PartTrack p;
                    p.part = JsonRecord::String(pj, "part").ValueOr("");
                    std::vector<Keyframe> keys;
                    if (const auto kj = JsonRecord::Array(pj, "keys"); kj.HasValue())
                        for (const nlohmann::json& k : **kj.value) {
                            const auto t = JsonRecord::Float(k, "t");
                            const nlohmann::json* v = k.is_object() && k.contains("v") ? &k["v"] : nullptr;
                            // A key without a time or exactly four numbers is left out silently;
                            // the part is lost only if no key remains.
                            if (!t.HasValue() || !v || !v->is_array() || v->size() != 4 ||
                                !std::all_of(v->begin(), v->end(),
                                             [](const nlohmann::json& n) { return n.is_number(); }))
                                continue;
                            keys.push_back({*t.value, Vec4((*v)[0].get<float>(), (*v)[1].get<float>(),
                                                           (*v)[2].get<float>(), (*v)[3].get<float>())});
                        }
                    if (p.part.empty() || keys.empty()) {
                        Log::Warning(
                            "[Anim] skeleton {}: animation {} has a part without a name or keys; skipped",
                            source, a.name);
                        continue;
                    }
                    p.pose = AnimationCurve(std::move(keys));
                    end = std::max(end, p.pose.endTime());
                    a.parts.push_back(std::move(p));
                }
            }
            // A duration given in the file wins even when it is shorter or longer than the
            // content, and a negative one becomes 0. With no duration, a sequence ending at 1.2 s
            // and keys ending at 2 s give 2 s.
            a.duration = std::max(0.0f, JsonRecord::Float(aj, "duration").ValueOr(end));
            // A name is all an animation needs to be kept. Without frames or parts it poses
            // nothing, yet it can still be played and run out its duration.
            data->mAnimations.push_back(std::move(a));
        }
    }
    if (data->mAnimations.empty()) {
        Log::Warning("[Anim] skeleton {} has no usable animation; not loaded", source);
        return nullptr;
    }
    return data;
}

std::shared_ptr<Skeleton2DData> Skeleton2DData::FromJsonText(std::string_view text, std::string_view source) {
    std::string error;
    const nlohmann::json json = JsonRecord::ParseOrNull(text, &error);
    if (json.is_null()) {
        Log::Warning("[Anim] skeleton {} is not valid JSON ({}); not loaded", source, error);
        return nullptr;
    }
    return FromJson(json, source);
}

// With duplicate names the first in the file is found. The pointer leads into this object's own
// vector, so whoever keeps it must keep the data alive too, as the tracks of SkeletonAnimation2D
// require.
const Skeleton2DAnimation* Skeleton2DData::FindAnimation(std::string_view name) const {
    for (const Skeleton2DAnimation& a : mAnimations)
        if (a.name == name) return &a;
    return nullptr;
}

bool Skeleton2DData::HasSkin(std::string_view name) const {
    return std::find(mSkins.begin(), mSkins.end(), name) != mSkins.end();
}

void Skeleton2DData::RegisterLoader(Resources& resources) {
    resources.RegisterLoader<Skeleton2DData>("Skeleton2DData", {"skeleton.json"},
                                             [](const ResourceFile& file) {
                                                 const std::optional<std::string> text = file.ReadAll();
                                                 // An unreadable file gives null here, without
                                                 // reaching the parser.
                                                 return text ? FromJsonText(*text, file.path) : nullptr;
                                             });
}
