#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton2DData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Plays the named animations of a 2D skeletal character (interface characters) on tracks:
/// keyframed parts move the nodes of the same name under this object, frame sequences pick the
/// image each slot shows. Initialises itself before its first update when it has data.
class SkeletonAnimation2D : public Component {
public:
    const std::shared_ptr<const Skeleton2DData>& data() const { return mData; }
    /// Takes effect at the next Initialize.
    void setData(std::shared_ptr<const Skeleton2DData> data) { mData = std::move(data); }
    /// Played looping or once on track 0 by Initialize; empty plays nothing.
    void setStartingAnimation(std::string name, bool loop = true) {
        mStartingAnimation = std::move(name);
        mStartingLoop = loop;
    }
    /// True: advances on unscaled (real) time, so it plays while the game is paused.
    bool unscaledTime() const { return mUnscaledTime; }
    void setUnscaledTime(bool on) { mUnscaledTime = on; }

    /// Initialised with data.
    bool IsValid() const { return mInitialised && mData != nullptr; }
    /// Finds the parts, takes the first skin and starts the starting animation. Again with
    /// overwrite true starts over; without it a valid skeleton stays as it is.
    void Initialize(bool overwrite = false);
    /// There are tracks to play on (after Initialize).
    bool hasAnimationState() const { return IsValid(); }

    /// False (with a warning) for an unknown name or before Initialize; replaces what the track played.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    /// Empty when the track plays nothing.
    std::string currentAnimation(int track) const;
    /// Seconds into the track's animation.
    float trackTime(int track) const;

    const std::string& skin() const { return mSkin; }
    /// False (with a warning) for a skin the data does not have; the old skin stays.
    bool SetSkin(std::string_view name);
    /// Image a frame-sequence slot shows now; empty when no animation drives that slot.
    std::string attachment(std::string_view slot) const;

    /// Each time an animation reaches its end: every pass of a looping one, once for the rest
    /// (which then holds its last pose). Arguments: track, animation name.
    Event<int, const std::string&> onComplete;

    void OnStart() override;
    void Update(float dt) override;

private:
    friend void RegisterAnimComponents(World& world);
    struct Track {
        const Skeleton2DAnimation* animation = nullptr;  // points into mData
        float time = 0.0f;                               // seconds
        bool loop = false;
        bool done = false;
    };
    void Apply();

    std::shared_ptr<const Skeleton2DData> mData;
    std::string mStartingAnimation;
    std::string mSkin;
    std::vector<Track> mTracks;
    std::vector<std::pair<std::string, Ref<Transform>>> mParts;
    bool mStartingLoop = true;
    bool mUnscaledTime = false;
    bool mInitialised = false;
};
