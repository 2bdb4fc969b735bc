/*
 * Runs one layer's state machine over mCurrent and mNext, where a valid mNext is what marks a
 * running transition. Play and cross-fade calls fill a single request slot, so a later one
 * replaces an earlier one. Advance then applies the request, moves both times, folds a finished
 * transition into mCurrent and looks for a transition to take. Times count passes and don't wrap,
 * so 2.3 is 30% into the third pass. The same layer must be passed until the next Reset, because
 * state and transition indices are kept between calls.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

bool ConditionHolds(const AnimatorCondition& c, const std::vector<float>& values) {
    const float v = values[size_t(c.parameter)];
    switch (c.mode) {
    case ConditionMode::If:
        return v != 0.0f;
    case ConditionMode::IfNot:
        return v == 0.0f;
    case ConditionMode::Greater:
        return v > c.threshold;
    case ConditionMode::Less:
        return v < c.threshold;
    case ConditionMode::Equals:
        return v == c.threshold;
    case ConditionMode::NotEqual:
        return v != c.threshold;
    }
    return false;
}

/// Below 1 the exit point comes round on every pass (exitTime + k); from 1 on it holds once reached.
bool ExitReached(const StatePlayback& p, float exitTime) {
    // Needing movement or a fresh entry keeps a paused state from firing merely because its time
    // is already past the exit point.
    if (exitTime >= 1.0f) return p.time >= exitTime && (p.time != p.previousTime || p.justEntered);
    if (p.time <= p.previousTime) return false;
    // k is the latest pass whose exit point has been reached. With exitTime 0.75 and time going
    // from 1.70 to 1.80, k is 1 and 1.75 was crossed; from 1.80 to 1.90 the point is still 1.75,
    // already passed, so no exit. Before the first exit point k is negative.
    const float k = std::floor(p.time - exitTime);
    return k >= 0.0f && exitTime + k > p.previousTime;
}

}  // namespace

void AnimatorLayerPlayer::Reset(const AnimatorLayer& layer) {
    mCurrent = {};
    mCurrent.state = layer.defaultState;
    mCurrent.justEntered = true;
    mNext = {};
    mTransition = -1;
    mFromSnapshot = mSnapshotRequested = false;
    mRequest = {};
}

void AnimatorLayerPlayer::RequestPlay(int state, float normalizedTime) {
    mRequest = {Request::Kind::Play, state, normalizedTime, 0.0f, false};
}

void AnimatorLayerPlayer::RequestCrossFade(int state, float duration, bool normalised, float offset) {
    mRequest = {Request::Kind::CrossFade, state, offset, std::max(0.0f, duration), normalised};
}

float AnimatorLayerPlayer::transitionWeight() const {
    if (!inTransition()) return 0.0f;
    return mDuration > 0.0f ? std::clamp(mElapsed / mDuration, 0.0f, 1.0f) : 1.0f;
}

bool AnimatorLayerPlayer::TakeSnapshotRequest() {
    const bool r = mSnapshotRequested;
    mSnapshotRequested = false;
    return r;
}

void AnimatorLayerPlayer::Apply(const AnimatorLayer& layer, const Request& r) {
    if (r.kind == Request::Kind::Play) {
        const bool same = r.state == mCurrent.state;
        const float keep = same ? mCurrent.time : 0.0f;
        mCurrent = {};
        mCurrent.state = r.state;
        // Equal times mean no stretch of the state counts as played on entry. With NaN a state
        // that already plays keeps its time, though a running transition is still dropped.
        mCurrent.time = mCurrent.previousTime = std::isnan(r.time) ? keep : r.time;
        mCurrent.justEntered = true;
        mNext = {};
        mTransition = -1;
        mFromSnapshot = false;
        return;
    }
    if (std::isnan(r.time) && (r.state == mNext.state || (!inTransition() && r.state == mCurrent.state)))
        return;
    // Measured before Begin can replace mCurrent: a normalised duration of 0.25 on a 2-second
    // state becomes 0.5 seconds.
    const float sourceLength = mCurrent.state >= 0 ? layer.states[size_t(mCurrent.state)].length : 0.0f;
    Begin(layer, r.state, std::isnan(r.time) ? 0.0f : r.time,
          r.normalised ? r.duration * sourceLength : r.duration, -1);
}

void AnimatorLayerPlayer::Begin(const AnimatorLayer& layer, int state, float offset, float durationSeconds,
                                int transition) {
    (void)layer;
    StatePlayback dest;
    dest.state = state;
    dest.time = dest.previousTime = offset;
    dest.justEntered = true;
    if (inTransition()) {
        // Cutting in: what was on screen freezes and becomes the source, the old target plays on.
        mCurrent = mNext;
        mFromSnapshot = true;
        mSnapshotRequested = true;
    } else {
        mFromSnapshot = false;
    }
    // A cut without blending: clearing mNext ends any transition, and the snapshot flags set just
    // above are withdrawn since there is no source left to show.
    if (durationSeconds <= 0.0f) {
        mCurrent = dest;
        mNext = {};
        mTransition = -1;
        mFromSnapshot = mSnapshotRequested = false;
        return;
    }
    mNext = dest;
    mTransition = transition;
    mElapsed = 0.0f;
    mDuration = durationSeconds;
}

// Speed and length turn seconds into passes: dt 0.5 at speed 2 on a 4-second state adds 0.25. The
// old time is kept so that ExitReached can see what was crossed.
void AnimatorLayerPlayer::Step(const AnimatorLayer& layer, StatePlayback& p, float dt) const {
    if (p.state < 0) return;
    const AnimatorState& s = layer.states[size_t(p.state)];
    p.previousTime = p.time;
    if (s.length <= 1e-6f)
        p.time = dt != 0.0f ? std::max(p.time, 1.0f) : p.time;  // a state without length is done at once
    else
        p.time += dt * s.speed / s.length;
}

bool AnimatorLayerPlayer::TryTransitions(const AnimatorLayer& layer, const std::vector<int>& list,
                                         const StatePlayback& from,
                                         const std::vector<AnimatorParameter>& params,
                                         std::vector<float>& values) {
    for (const int index : list) {
        if (index == mTransition && inTransition()) continue;
        const AnimatorTransition& t = layer.transitions[size_t(index)];
        if (t.from < 0 && !t.canTransitionToSelf &&
            (t.to == mCurrent.state || (inTransition() && t.to == mNext.state)))
            continue;
        if (t.hasExitTime && !ExitReached(from, t.exitTime)) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return ConditionHolds(c, values); }))
            continue;
        // Triggers are cleared once the whole test has passed, so a transition that almost fits
        // uses none up.
        for (const AnimatorCondition& c : t.conditions)
            if (params[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                values[size_t(c.parameter)] = 0;
        // from may be mCurrent itself, which Begin overwrites, so the length is read first.
        const float sourceLength = from.state >= 0 ? layer.states[size_t(from.state)].length : 0.0f;
        Begin(layer, t.to, t.offset, t.fixedDuration ? t.duration : t.duration * sourceLength, index);
        return true;
    }
    return false;
}

void AnimatorLayerPlayer::Advance(const AnimatorLayer& layer, const std::vector<AnimatorParameter>& params,
                                  std::vector<float>& values, float dt) {
    // Cleared before the request is applied, so an entry made in this call stays marked until the
    // next one.
    mCurrent.justEntered = mNext.justEntered = false;
    if (mRequest.kind != Request::Kind::None) {
        const Request r = mRequest;
        mRequest = {};
        Apply(layer, r);
    }
    if (mCurrent.state < 0) return;

    Step(layer, mCurrent, dt);
    if (inTransition()) {
        Step(layer, mNext, dt);
        mElapsed += dt;
        // mNext kept its own time during the blend, so it becomes current without a jump, and its
        // previousTime still lets exit times crossed in this step be found below.
        if (mElapsed >= mDuration) {
            mCurrent = mNext;
            mNext = {};
            mTransition = -1;
            mFromSnapshot = false;
        }
    }

    // Any-state transitions are tried first and even mid-transition, whatever the interruption
    // setting.
    if (TryTransitions(layer, layer.anyStateTransitions, mCurrent, params, values)) return;
    if (!inTransition()) {
        TryTransitions(layer, layer.states[size_t(mCurrent.state)].transitions, mCurrent, params, values);
        return;
    }
    // A scripted cross-fade has index -1 and so counts as None: its states' own transitions can't
    // cut it short.
    const TransitionInterruption source =
        mTransition >= 0 ? layer.transitions[size_t(mTransition)].interruption : TransitionInterruption::None;
    const auto& fromCurrent = layer.states[size_t(mCurrent.state)].transitions;
    const auto& fromNext = layer.states[size_t(mNext.state)].transitions;
    const StatePlayback cur = mCurrent, nxt = mNext;  // Begin may overwrite both
    switch (source) {
    case TransitionInterruption::None:
        break;
    case TransitionInterruption::Source:
        TryTransitions(layer, fromCurrent, cur, params, values);
        break;
    case TransitionInterruption::Destination:
        TryTransitions(layer, fromNext, nxt, params, values);
        break;
    case TransitionInterruption::SourceThenDestination:
        if (!TryTransitions(layer, fromCurrent, cur, params, values))
            TryTransitions(layer, fromNext, nxt, params, values);
        break;
    case TransitionInterruption::DestinationThenSource:
        if (!TryTransitions(layer, fromNext, nxt, params, values))
            TryTransitions(layer, fromCurrent, cur, params, values);
        break;
    }
}
