/*
 * Advances animation tracks and writes their poses to the nodes below this object. Initialize
 * resolves part names to nodes once; after that Update moves the track times, Apply poses the
 * nodes, and only then are completions raised. Tracks are applied in index order, so where two
 * drive the same part or slot the higher one wins.
 */
#include "engine/anim/SkeletonAnimation2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"

void SkeletonAnimation2D::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    mTracks.clear();
    mParts.clear();
    // Must be set before SetAnimation below, which refuses to play while IsValid is false.
    mInitialised = mData != nullptr;
    if (!mData) return;
    mSkin = mData->skins().front();
    for (const Skeleton2DAnimation& a : mData->animations())
        for (const Skeleton2DAnimation::PartTrack& p : a.parts) {
            bool known = false;
            for (const auto& [name, ref] : mParts)
                known = known || name == p.part;
            // A name used by several animations is looked up once. A node that is not found is
            // stored as well, and Apply passes over it.
            if (!known) mParts.emplace_back(p.part, transform().FindDescendant(p.part));
        }
    if (!mStartingAnimation.empty()) SetAnimation(0, mStartingAnimation, mStartingLoop);
}

bool SkeletonAnimation2D::SetAnimation(int track, std::string_view name, bool loop) {
    const Skeleton2DAnimation* a = IsValid() && track >= 0 ? mData->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("[Anim] skeleton on {}: cannot play {} on track {}", this->name(), name, track);
        return false;
    }
    // Tracks appear on demand: playing on track 2 first creates 0 and 1 as idle ones.
    if (size_t(track) >= mTracks.size()) mTracks.resize(size_t(track) + 1);
    mTracks[size_t(track)] = Track{a, 0.0f, loop, false};
    // Shows the pose at time 0 now, not at the next update.
    Apply();
    return true;
}

void SkeletonAnimation2D::ClearTrack(int track) {
    // The slot is emptied, not erased, so other tracks keep their numbers. Nodes stay in the pose
    // last written.
    if (track >= 0 && size_t(track) < mTracks.size()) mTracks[size_t(track)] = {};
}

std::string SkeletonAnimation2D::currentAnimation(int track) const {
    if (track < 0 || size_t(track) >= mTracks.size() || !mTracks[size_t(track)].animation) return {};
    return mTracks[size_t(track)].animation->name;
}

float SkeletonAnimation2D::trackTime(int track) const {
    return track >= 0 && size_t(track) < mTracks.size() ? mTracks[size_t(track)].time : 0.0f;
}

bool SkeletonAnimation2D::SetSkin(std::string_view skinName) {
    if (!mData || !mData->HasSkin(skinName)) {
        Log::Warning("[Anim] skeleton on {}: no skin {}; keeping {}", name(), skinName, mSkin);
        return false;
    }
    mSkin = std::string(skinName);
    return true;
}

std::string SkeletonAnimation2D::attachment(std::string_view slot) const {
    std::string shown;
    for (const Track& t : mTracks) {  // later tracks draw over earlier ones
        if (!t.animation) continue;
        for (const auto& f : t.animation->frames) {
            if (f.slot != slot) continue;
            // At 10 images per second, 0.25 s picks index 2. Times beyond the last image hold it.
            const size_t frame = size_t(std::floor(t.time * f.framesPerSecond));
            shown = f.images[frame < f.images.size() ? frame : f.images.size() - 1];
        }
    }
    return shown;
}

void SkeletonAnimation2D::OnStart() {
    if (!IsValid()) Initialize();
}

void SkeletonAnimation2D::Update(float dt) {
    if (!IsValid()) return;
    if (mUnscaledTime) dt = world().clock().unscaledDeltaTime();
    // Events wait until the tracks are done, as a handler may call SetAnimation and resize mTracks
    // in the middle of the loop.
    std::vector<std::pair<int, std::string>> ended;
    for (size_t i = 0; i < mTracks.size(); ++i) {
        Track& t = mTracks[i];
        if (!t.animation || t.done) continue;
        t.time += dt;
        const float d = t.animation->duration;
        if (t.loop && d > 0.0f) {
            // A long step can finish several passes: 1.2 s from the start of a 0.5 s loop reports
            // two and leaves 0.2 s. A zero duration must not get here, as the loop would never
            // end.
            while (t.time >= d) {
                t.time -= d;
                ended.emplace_back(int(i), t.animation->name);
            }
        } else if (t.time >= d) {
            t.time = d;
            t.done = true;
            ended.emplace_back(int(i), t.animation->name);
        }
    }
    Apply();
    for (const auto& [track, animation] : ended)
        onComplete.Raise(track, animation);
}

void SkeletonAnimation2D::Apply() {
    for (const Track& t : mTracks) {
        if (!t.animation) continue;
        for (const auto& p : t.animation->parts) {
            for (const auto& [name, ref] : mParts) {
                if (name != p.part) continue;
                Transform* node = ref.Get();
                if (!node) break;
                const Vec4 v = p.pose.Evaluate(t.time);
                // The keys are flat, so the node's own z is kept for both position and scale.
                node->SetLocalPositionAndRotation(Vec3(v.x, v.y, node->localPosition().z),
                                                  Quat::AngleAxis(v.z, Vec3::Forward()));
                node->setLocalScale(Vec3(v.w, v.w, node->localScale().z));
                break;
            }
        }
    }
}
