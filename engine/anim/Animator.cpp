/*
 * Turns controller state into bone transforms. Each update advances the layer players, samples
 * their clips into one pose per layer, blends the layers from the bottom up, writes the result to
 * the bones and then applies root motion, raises clip events and runs the IK pass. Pose data lives
 * in arrays indexed by the controller's channels, which Bind sizes and connects to transforms;
 * whatever invalidates that link clears mBound, and the next evaluation binds again. Parameters
 * share one float array, indexed by their position in the controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Maths.h"

namespace {

// Rotations travel as Vec4 so that positions, scales and quaternions can share the same weighted
// sums.
Vec4 AsVec4(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// Normalises because blended or interpolated components need not have unit length.
Quat AsQuat(Vec4 v) {
    return Quat(v.x, v.y, v.z, v.w).Normalized();
}

/// Time into the clip for a normalised state time.
float ClipTime(const AnimatorState& s, float normalized) {
    // A state without a clip has length 0, so its clip time is 0 as well.
    const float length = s.clip ? s.clip->length() : 0.0f;
    // Looping keeps the fraction of the pass: 2.25 gives 0.25, and -0.25 gives 0.75 because floor
    // rounds down. A state that does not loop holds its first or last frame outside 0 to 1.
    const float t = s.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0f, 1.0f);
    return t * length;
}

}  // namespace

// Drops all state tied to the old controller, since layer, state, channel and parameter indices
// mean nothing in another one. Bones are not looked up here; clearing mBound leaves that to the
// next evaluation.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    mLayers.clear();
    mPoses.clear();
    mValues.clear();
    mVelocity.clear();
    mBound = false;
    if (!mController) return;
    for (const AnimatorParameter& p : mController->parameters())
        mValues.push_back(p.defaultValue);
    // Stays parallel to mValues, so one index from Param serves both arrays.
    mVelocity.assign(mValues.size(), 0.0f);
    mLayers.resize(mController->layers().size());
    mPoses.resize(mLayers.size());
    for (size_t i = 0; i < mLayers.size(); ++i)
        mLayers[i].Reset(mController->layers()[i]);
}

// The IK solver is bound only inside Bind and only for humanoids, so a change of the flag has to
// force a new Bind.
void Animator::setHumanoid(bool humanoid) {
    mHumanoid = humanoid;
    mBound = false;
}

// Parameters ---------------------------------------------------------------------------------

int Animator::Param(int id, AnimatorParameterType type) const {
    // Gives the index into mValues, or -1 when the id is unknown or the parameter has another
    // type. Setters then do nothing and getters return 0 or false.
    const int index = mController ? mController->FindParameter(id) : -1;
    if (index >= 0 && mController->parameters()[size_t(index)].type == type) return index;
    // Like a typo in a table: say so once, then keep playing.
    if (std::find(mWarned.begin(), mWarned.end(), id) == mWarned.end()) {
        mWarned.push_back(id);
        if (!mController)
            Log::Warning("[Anim] animator on {} has no controller; parameter {} ignored", name(), id);
        else
            Log::Warning("[Anim] animator on {}: controller {} has no parameter {} of that type", name(),
                         mController->name(), id);
    }
    return -1;
}

void Animator::SetFloat(int id, float value) {
    if (const int i = Param(id, AnimatorParameterType::Float); i >= 0) {
        mValues[size_t(i)] = value;
        // A direct set discards the damping velocity, so a later damped call starts from rest
        // instead of carrying on an old motion.
        mVelocity[size_t(i)] = 0.0f;
    }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    const int i = Param(id, AnimatorParameterType::Float);
    if (i < 0) return;
    // Without a damping time the value jumps straight to the target, just as in the undamped
    // overload.
    if (dampTime <= 0.0f) {
        mValues[size_t(i)] = value;
        mVelocity[size_t(i)] = 0.0f;
        return;
    }
    // SmoothDamp updates the velocity by reference. It has to persist between calls, which is why
    // it is kept per parameter.
    mValues[size_t(i)] = Maths::SmoothDamp(mValues[size_t(i)], value, mVelocity[size_t(i)], dampTime,
                                           Maths::Infinity, deltaTime);
}

float Animator::GetFloat(int id) const {
    const int i = Param(id, AnimatorParameterType::Float);
    return i >= 0 ? mValues[size_t(i)] : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (const int i = Param(id, AnimatorParameterType::Bool); i >= 0)
        mValues[size_t(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    const int i = Param(id, AnimatorParameterType::Bool);
    return i >= 0 && mValues[size_t(i)] != 0.0f;
}

// Stored as a float like every parameter, so integers are exact only up to 16777216 in magnitude.
void Animator::SetInteger(int id, int value) {
    if (const int i = Param(id, AnimatorParameterType::Int); i >= 0) mValues[size_t(i)] = float(value);
}

int Animator::GetInteger(int id) const {
    const int i = Param(id, AnimatorParameterType::Int);
    return i >= 0 ? int(mValues[size_t(i)]) : 0;
}

void Animator::SetTrigger(int id) {
    if (const int i = Param(id, AnimatorParameterType::Trigger); i >= 0) mValues[size_t(i)] = 1.0f;
}

void Animator::ResetTrigger(int id) {
    if (const int i = Param(id, AnimatorParameterType::Trigger); i >= 0) mValues[size_t(i)] = 0.0f;
}

// States -------------------------------------------------------------------------------------

int Animator::ResolveLayer(int stateHash, int layer, int& state) const {
    // Doubles as the output for the caller, who may use it only when the returned layer is not
    // negative.
    state = -1;
    if (!mController) return -1;
    const int count = int(mController->layers().size());
    // A negative layer searches all of them in order and takes the first match; otherwise the
    // range covers just that layer. With 3 layers, layer 2 gives the range 2 to 3, while layer 5
    // gives an empty range and ends in the warning.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : std::min(layer + 1, count)); ++l) {
        state = mController->FindState(l, stateHash);
        if (state >= 0) return l;
    }
    Log::Warning("[Anim] animator on {}: no state {} on layer {}", name(), stateHash, layer);
    return -1;
}

// Only files a request with the layer's player; the pose does not change until an evaluation
// advances that player.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int state;
    if (const int l = ResolveLayer(stateHash, layer, state); l >= 0)
        mLayers[size_t(l)].RequestPlay(state, normalizedTime);
}

// Differs from the fixed-time variant only in the flag passed on, which marks the duration as
// normalised rather than in seconds.
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTimeOffset) {
    int state;
    if (const int l = ResolveLayer(stateHash, layer, state); l >= 0)
        mLayers[size_t(l)].RequestCrossFade(state, normalizedDuration, true, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateHash, float durationSeconds, int layer,
                                    float normalizedTimeOffset) {
    int state;
    if (const int l = ResolveLayer(stateHash, layer, state); l >= 0)
        mLayers[size_t(l)].RequestCrossFade(state, durationSeconds, false, normalizedTimeOffset);
}

AnimatorStateInfo Animator::Info(int layer, const StatePlayback& p) const {
    AnimatorStateInfo info;
    // No state, such as the next state outside a transition, yields the default info.
    if (p.state < 0) return info;
    const AnimatorState& s = mController->layers()[size_t(layer)].states[size_t(p.state)];
    info.fullPathHash = s.fullHash;
    info.shortNameHash = s.shortHash;
    info.normalizedTime = p.time;
    info.speed = s.speed;
    info.loop = s.loop;
    // Reports the length as played: a length of 2 at speed -0.5 gives 4. Speed 0 never finishes,
    // hence infinity, which also avoids dividing by zero.
    info.length = s.speed != 0.0f ? s.length / std::fabs(s.speed) : Maths::Infinity;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // mLayers is empty while there is no controller, so this range check also keeps Info from
    // dereferencing a null one.
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, mLayers[size_t(layer)].current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, mLayers[size_t(layer)].next());
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && mLayers[size_t(layer)].inTransition();
}

bool Animator::HasState(int layer, int stateHash) const {
    return mController && mController->FindState(layer, stateHash) >= 0;
}

// Counts the layer players rather than the controller's layers, so it is 0 until setController has
// built them.
int Animator::layerCount() const {
    return int(mLayers.size());
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return mController->layers()[size_t(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (mController->layers()[size_t(i)].name == layerName) return i;
    return -1;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
    mGoals.lookWeight = weight;
    mGoals.lookBodyWeight = bodyWeight;
    mGoals.lookHeadWeight = headWeight;
}

// Binding ------------------------------------------------------------------------------------

void Animator::Rebind() {
    mBound = false;
    Bind();
}

// Sizes the per-channel arrays, resolves each channel's bone name to a transform and records the
// pose found there as rest pose. That pose later fills in for whatever a blend leaves unanimated,
// so the moment of binding matters.
void Animator::Bind() {
    mBound = true;
    mBones.clear();
    const auto& channels = mController->channels();
    mRest.assign(channels.size(), Vec4::Zero());
    mFinal.assign(channels.size(), Vec4::Zero());
    mFinalSet.assign(channels.size(), 0);
    for (LayerPose& pose : mPoses) {
        pose.value.assign(channels.size(), Vec4::Zero());
        pose.weight.assign(channels.size(), 0.0f);
        pose.snapshot.assign(channels.size(), Vec4::Zero());
        pose.snapshotWeight.assign(channels.size(), 0.0f);
    }
    for (size_t c = 0; c < channels.size(); ++c) {
        const std::string& boneName = channels[c].bone;
        // Three forms of name: empty is the animator's own object, one with a slash is a path, and
        // any other is searched for among the descendants.
        Transform* t = boneName.empty()                          ? &transform()
                       : boneName.find('/') != std::string::npos ? transform().Find(boneName)
                                                                 : transform().FindDescendant(boneName);
        if (!t) continue;  // a clip for a richer rig: its other curves still play
        // Channels that reach the same transform share one Bone, so its position, rotation and
        // scale can be written together.
        auto it = std::find_if(mBones.begin(), mBones.end(), [&](const Bone& b) { return b.transform == t; });
        if (it == mBones.end()) {
            Bone b;
            b.transform = t;
            b.restPosition = t->localPosition();
            b.restRotation = t->localRotation();
            b.restScale = t->localScale();
            b.root = boneName.empty();
            mBones.push_back(b);
            it = mBones.end() - 1;
        }
        // The kind serves as the array index; a kind that no channel drives stays -1.
        it->channel[int(channels[c].kind)] = int(c);
        // Rest values use the same Vec4 layout as sampled curves, so they can be mixed in
        // directly.
        mRest[c] = channels[c].kind == PoseChannelKind::Position ? Vec4(it->restPosition, 0.0f)
                   : channels[c].kind == PoseChannelKind::Scale  ? Vec4(it->restScale, 0.0f)
                                                                 : AsVec4(it->restRotation);
    }
    // The bones were just rebuilt with cleared flags, while the list of released subtrees outlives
    // a Bind and must be applied again.
    MarkReleased();
    if (mHumanoid) mIK.Bind(transform());
}

void Animator::ReleaseBones(const Transform& subtree) {
    // Listing a subtree once is enough, and a repeated release does not grow the list.
    if (std::find(mReleased.begin(), mReleased.end(), &subtree) == mReleased.end())
        mReleased.push_back(&subtree);
    MarkReleased();
}

void Animator::ReclaimBones(const Transform& subtree) {
    // Also drops entries whose transform is gone. A bone that lies under another released subtree
    // stays released, because the flags are recomputed from the remaining list.
    std::erase_if(mReleased, [&](const Ref<Transform>& r) { return !r || r == &subtree; });
    MarkReleased();
}

// Recomputes each flag from scratch instead of toggling it, so overlapping subtrees can be
// released and reclaimed in any order.
void Animator::MarkReleased() {
    for (Bone& b : mBones) {
        b.released = false;
        if (Transform* t = b.transform.Get())
            for (const Ref<Transform>& r : mReleased)
                if (const Transform* sub = r.Get(); sub && t->IsChildOf(*sub)) b.released = true;
    }
}

// Evaluation ---------------------------------------------------------------------------------

void Animator::Accumulate(const AnimatorState& s, const StatePlayback& p, float w, LayerPose& pose) const {
    // Adds one state's curves, scaled by w, to the layer pose. The weights are summed per channel
    // so that SampleLayer can see how much of each blend is still missing.
    if (!s.clip || w <= 0.0f) return;
    const float t = ClipTime(s, p.time);
    const auto& channels = mController->channels();
    for (size_t i = 0; i < s.curveChannels.size(); ++i) {
        const size_t ch = size_t(s.curveChannels[i]);
        Vec4 v = s.clip->Sample(i, t);
        // A quaternion and its negative are the same rotation, but summing opposite signs would
        // cancel them out. Flipping the new sample to the side of the running sum blends along the
        // shorter arc.
        if (channels[ch].kind == PoseChannelKind::Rotation && pose.weight[ch] > 0 &&
            Vec4::Dot(pose.value[ch], v) < 0)
            v = -v;
        pose.value[ch] += v * w;
        pose.weight[ch] += w;
    }
}

void Animator::SampleLayer(size_t l) {
    const AnimatorLayer& layer = mController->layers()[l];
    AnimatorLayerPlayer& player = mLayers[l];
    LayerPose& pose = mPoses[l];
    // Has to come before the fill below: pose.value still holds the previous update's result,
    // which is the pose an interrupted blend starts from.
    if (player.TakeSnapshotRequest()) {
        pose.snapshot = pose.value;
        pose.snapshotWeight = pose.weight;
    }
    std::fill(pose.value.begin(), pose.value.end(), Vec4::Zero());
    std::fill(pose.weight.begin(), pose.weight.end(), 0.0f);
    const float w = player.transitionWeight();
    // A transition from a snapshot blends out of the frozen pose instead of the current state. At
    // w 0.25 the snapshot counts 0.75 and the next state 0.25.
    if (player.inTransition() && player.fromSnapshot()) {
        for (size_t ch = 0; ch < pose.value.size(); ++ch)
            if (pose.snapshotWeight[ch] > 0) {
                pose.value[ch] = pose.snapshot[ch] * (1.0f - w);
                pose.weight[ch] = 1.0f - w;
            }
    } else if (player.current().state >= 0) {
        Accumulate(layer.states[size_t(player.current().state)], player.current(), 1.0f - w, pose);
    }
    if (player.inTransition()) Accumulate(layer.states[size_t(player.next().state)], player.next(), w, pose);

    // A bone animated by only one side of a blend eases from or to its rest pose.
    const auto& channels = mController->channels();
    for (size_t ch = 0; ch < pose.value.size(); ++ch) {
        if (pose.weight[ch] <= 0.0f) continue;
        // If only the next state animates a channel and w is 0.25, the sum is a quarter of its
        // value and missing is 0.75, filled from the rest pose. When both sides animate it,
        // nothing is missing.
        const float missing = 1.0f - pose.weight[ch];
        Vec4 rest = mRest[ch];
        if (channels[ch].kind == PoseChannelKind::Rotation) {
            // The rest rotation gets the same sign treatment as the samples, for the same reason.
            if (Vec4::Dot(pose.value[ch], rest) < 0) rest = -rest;
            if (missing > 0) pose.value[ch] += rest * missing;
            // A weighted sum of unit quaternions is generally shorter than one, so it is brought
            // back to unit length.
            pose.value[ch] = pose.value[ch].Normalized();
        } else if (missing > 0) {
            pose.value[ch] += rest * missing;
        }
        // From here on a weight only says whether the layer drives the channel. WritePose applies
        // the layer's own weight, and a later snapshot relies on finding complete values.
        pose.weight[ch] = 1.0f;
    }
}

void Animator::WritePose() {
    const auto& layers = mController->layers();
    const auto& channels = mController->channels();
    std::fill(mFinalSet.begin(), mFinalSet.end(), 0);
    for (size_t l = 0; l < mPoses.size(); ++l) {
        const LayerPose& pose = mPoses[l];
        // The base layer counts in full, whatever weight the controller gives it.
        const float lw = l == 0 ? 1.0f : layers[l].weight;
        if (lw <= 0.0f) continue;
        for (size_t ch = 0; ch < pose.value.size(); ++ch) {
            if (pose.weight[ch] <= 0.0f) continue;
            // Blends over what lower layers produced, or over the rest pose if none drove this
            // channel. A position of 1 below and 2 here at layer weight 0.5 gives 1.5.
            const Vec4 below = mFinalSet[ch] ? mFinal[ch] : mRest[ch];
            Vec4 v = pose.value[ch];
            if (channels[ch].kind == PoseChannelKind::Rotation) {
                if (Vec4::Dot(below, v) < 0) v = -v;
                mFinal[ch] = Vec4::LerpUnclamped(below, v, lw).Normalized();
            } else {
                mFinal[ch] = Vec4::LerpUnclamped(below, v, lw);
            }
            mFinalSet[ch] = 1;
        }
    }
    for (Bone& b : mBones) {
        // The animator's own object is moved only through ApplyRootMotion, and released bones
        // belong to someone else for now.
        if (b.root || b.released) continue;
        Transform* t = b.transform.Get();
        if (!t) continue;
        const int pc = b.channel[int(PoseChannelKind::Position)];
        const int rc = b.channel[int(PoseChannelKind::Rotation)];
        const int sc = b.channel[int(PoseChannelKind::Scale)];
        // Where no layer set the channel this update, the bone's present value is kept, so changes
        // made elsewhere survive.
        const Vec3 p = pc >= 0 && mFinalSet[size_t(pc)] ? mFinal[size_t(pc)].xyz() : t->localPosition();
        const Quat r = rc >= 0 && mFinalSet[size_t(rc)] ? AsQuat(mFinal[size_t(rc)]) : t->localRotation();
        // Writing only what changed keeps still bones (and their children) from being marked moved.
        const Quat cur = t->localRotation();
        if (p.x != t->localPosition().x || p.y != t->localPosition().y || p.z != t->localPosition().z ||
            r.x != cur.x || r.y != cur.y || r.z != cur.z || r.w != cur.w)
            t->SetLocalPositionAndRotation(p, r);
        if (sc >= 0 && mFinalSet[size_t(sc)]) {
            const Vec3 s = mFinal[size_t(sc)].xyz();
            const Vec3 cs = t->localScale();
            if (s.x != cs.x || s.y != cs.y || s.z != cs.z) t->setLocalScale(s);
        }
    }
}

// Moves the animator's object by the change in its own curves since the last update, rather than
// to their absolute values. Only the base layer contributes.
void Animator::ApplyRootMotion(float dt) {
    if (!mApplyRootMotion || dt == 0.0f || mLayers.empty()) return;
    const Bone* root = nullptr;
    for (const Bone& b : mBones)
        if (b.root) root = &b;
    if (!root) return;
    const AnimatorLayer& layer = mController->layers()[0];
    const AnimatorLayerPlayer& player = mLayers[0];
    const int pc = root->channel[int(PoseChannelKind::Position)];
    const int rc = root->channel[int(PoseChannelKind::Rotation)];
    Vec3 move;
    Quat turn = Quat::Identity();
    auto add = [&](const StatePlayback& p, float w) {
        if (p.state < 0 || w <= 0.0f) return;
        const AnimatorState& s = layer.states[size_t(p.state)];
        if (!s.clip) return;
        for (size_t i = 0; i < s.curveChannels.size(); ++i) {
            const int ch = s.curveChannels[i];
            if (ch != pc && ch != rc) continue;
            // Change from the last update to this one; each wrap of a loop adds one whole pass.
            const float passes = s.loop ? std::floor(p.time) - std::floor(p.previousTime) : 0.0f;
            // Example of a wrap: a linear curve from 0 to 2 metres goes from time 0.9 to 1.1. The
            // samples are 1.8 and 0.2, a change of -1.6; one whole pass adds 2, leaving the 0.4
            // metres really covered.
            const Vec4 a = s.clip->Sample(i, ClipTime(s, p.previousTime));
            const Vec4 b = s.clip->Sample(i, ClipTime(s, p.time));
            const Vec4 start = s.clip->Sample(i, 0.0f), end = s.clip->Sample(i, s.clip->length());
            if (ch == pc) {
                move += ((b - a) + (end - start) * passes).xyz() * w;
            } else {
                Quat d = AsQuat(a).Inverse() * AsQuat(b);
                const Quat lap = AsQuat(start).Inverse() * AsQuat(end);
                for (int k = 0; k < int(std::fabs(passes)); ++k)
                    d = lap * d;
                // Slerp from identity scales the turn by the state's blend weight, as the
                // multiplication by w does for the move.
                turn = Quat::Slerp(Quat::Identity(), d, w) * turn;
            }
        }
    };
    const float w = player.transitionWeight();
    add(player.current(), 1.0f - w);
    if (player.inTransition()) add(player.next(), w);
    Transform& t = transform();
    // The move is turned by the rotation the object had before this update's turn, so it follows
    // the object's own facing.
    t.SetLocalPositionAndRotation(t.localPosition() + t.localRotation() * move, t.localRotation() * turn);
}

void Animator::CollectEvents(const AnimatorState& s, const StatePlayback& p,
                             std::vector<const AnimationEvent*>& out) const {
    if (!s.clip || s.clip->events().empty() || s.clip->length() <= 0.0f) return;
    const float len = s.clip->length();
    // Ordered bounds let a state that plays backwards pass its events too.
    const float lo = std::min(p.previousTime, p.time), hi = std::max(p.previousTime, p.time);
    // Time that stood still passes nothing, except on entry, where an event exactly at the start
    // time must still fire.
    if (lo == hi && !p.justEntered) return;
    for (const AnimationEvent& e : s.clip->events()) {
        const float at = e.time / len;  // normalised
        // In (lo, hi], or [lo, hi] on the update that entered the state.
        float first = s.loop ? at + std::ceil(lo - at) : at;
        if (first == lo && !p.justEntered) first += s.loop ? 1.0f : 2.0f;
        // For loops, first is the earliest occurrence not before lo, and each step is one more
        // pass. An event at 0.25 with time going from 0.9 to 3.3 fires at 1.25, 2.25 and 3.25. The
        // test against lo matters for states that do not loop, whose single occurrence may already
        // be behind.
        for (float x = first; x <= hi && x >= lo; x += 1.0f) {
            out.push_back(&e);
            if (!s.loop) break;
        }
    }
}

void Animator::Evaluate(float dt) {
    if (!mController) return;
    if (!mBound) Bind();
    // Speed scales everything that follows, so at speed 0 root motion sees a zero step and
    // returns.
    dt *= mSpeed;
    const auto& layers = mController->layers();
    for (size_t l = 0; l < mLayers.size(); ++l)
        mLayers[l].Advance(layers[l], mController->parameters(), mValues, dt);
    for (size_t l = 0; l < mLayers.size(); ++l)
        SampleLayer(l);
    WritePose();
    ApplyRootMotion(dt);

    // Events go out last, when pose and root motion are finished. They are gathered in full before
    // any is raised, because a handler may alter the layer players being read here.
    if (!onAnimationEvent.HasListeners()) return;
    std::vector<const AnimationEvent*> events;
    for (size_t l = 0; l < mLayers.size(); ++l) {
        const AnimatorLayerPlayer& p = mLayers[l];
        // While blending out of a snapshot the current state does not contribute to the pose, so
        // its events are left out as well.
        if (p.current().state >= 0 && !(p.inTransition() && p.fromSnapshot()))
            CollectEvents(layers[l].states[size_t(p.current().state)], p.current(), events);
        if (p.inTransition()) CollectEvents(layers[l].states[size_t(p.next().state)], p.next(), events);
    }
    const auto keep = mController;  // a handler may swap the controller; the events live in it
    for (const AnimationEvent* e : events)
        onAnimationEvent.Raise(*e);
}

void Animator::RunIK() {
    if (!mHumanoid || !mController || !onIK.HasListeners()) return;
    // An event handler may have changed the controller or the humanoid flag since Evaluate, which
    // clears the binding.
    if (!mBound) Bind();
    // Cleared before and after the handlers run, so only goals set during onIK take effect and
    // none carry over to the next pass.
    mGoals = IKGoals{};
    onIK.Raise(*this);
    if (mGoals.Any()) mIK.Apply(mGoals);
    mGoals = IKGoals{};
}

void Animator::Update(float dt) {
    // An event handler may destroy this animator. The weak reference notices that, and the IK pass
    // is then skipped instead of touching a dead object.
    const Ref<Animator> self(this);
    Evaluate(dt);
    if (self) RunIK();
}

void Animator::OnCreate() {
    // A controller without layers never loads, so no layers means it was never set up.
    if (mController && mLayers.empty()) setController(mController);
}

void Animator::OnEnable() {
    world().Service<AnimatorRunner>().Add(*this);
}

void Animator::OnDisable() {
    // The runner is looked up and checked for null, so disabling also works in a world that has
    // none.
    if (auto* runner = world().FindService<AnimatorRunner>()) runner->Remove(*this);
}
