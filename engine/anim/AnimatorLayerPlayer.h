#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"

/// Playback of one state: where it is, in normalised time (1 per pass).
struct StatePlayback {
    int state = -1;
    float time = 0.0f;
    float previousTime = 0.0f;
    bool justEntered = false;  // events at the entry time fire on the first update
};

/// The state machine of one animator layer: current state, transition to the next, requests
/// from Play and CrossFade applied at the next update.
class AnimatorLayerPlayer {
public:
    void Reset(const AnimatorLayer& layer);

    /// normalizedTime NaN: from the start, or where it is when the state already plays.
    void RequestPlay(int state, float normalizedTime);
    /// duration in seconds, or in normalised time of the current state when normalised;
    /// offset NaN: from the start, and ignored when the state already plays or is next.
    void RequestCrossFade(int state, float duration, bool normalised, float offset);

    /// Applies a pending request, moves time on by dt seconds (speeds applied here) and takes at
    /// most one transition; triggers that a transition used are cleared in values.
    void Advance(const AnimatorLayer& layer, const std::vector<AnimatorParameter>& params,
                 std::vector<float>& values, float dt);

    const StatePlayback& current() const { return mCurrent; }
    const StatePlayback& next() const { return mNext; }
    bool inTransition() const { return mNext.state >= 0; }
    /// Share of the next state, 0..1.
    float transitionWeight() const;
    /// The transition's source is a frozen pose (it cut into another transition).
    bool fromSnapshot() const { return mFromSnapshot; }
    /// True once after a transition started from a frozen pose: the caller freezes what it showed.
    bool TakeSnapshotRequest();

private:
    struct Request {
        enum class Kind { None, Play, CrossFade } kind = Kind::None;
        int state = -1;
        float time = 0.0f;
        float duration = 0.0f;
        bool normalised = false;
    };

    void Apply(const AnimatorLayer& layer, const Request& r);
    void Begin(const AnimatorLayer& layer, int state, float offset, float durationSeconds, int transition);
    void Step(const AnimatorLayer& layer, StatePlayback& p, float dt) const;
    bool TryTransitions(const AnimatorLayer& layer, const std::vector<int>& list, const StatePlayback& from,
                        const std::vector<AnimatorParameter>& params, std::vector<float>& values);

    StatePlayback mCurrent;
    StatePlayback mNext;
    int mTransition = -1;  // index in the layer, -1 for a scripted cross-fade
    float mElapsed = 0.0f;
    float mDuration = 0.0f;  // seconds
    bool mFromSnapshot = false;
    bool mSnapshotRequested = false;
    Request mRequest;
};
