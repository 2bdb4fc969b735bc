#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "game/app/kit/LiteFSMState.h"

/// A small state machine keyed by state name, advanced once a frame by its owner.
/// A requested change waits for the next Update, so callbacks always see a settled
/// current state; only the request "None" acts at once (the current state exits).
/// Also carries typed named parameters that states may share. Main thread only.
class LiteFSM {
public:
    using Callback = std::function<void(LiteFSMState&)>;

    LiteFSM() = default;
    // States point back at their machine.
    LiteFSM(const LiteFSM&) = delete;
    LiteFSM& operator=(const LiteFSM&) = delete;

    /// Null when no state runs. Valid until Clear or the machine goes.
    LiteFSMState* CurState() const { return mCurState; }
    /// The pending request; "None" when there is none.
    const std::string& NextState() const { return mNextState; }
    /// Asks for a change at the next Update. Ignored while StateLocked; asking for the
    /// running state cancels any pending request; "None" exits the current state now.
    void setNextState(std::string_view value);

    /// Applies a pending request (and nothing else that frame), or else updates the
    /// current state. `deltaTime` in seconds, the frame's scaled step.
    void Update(float deltaTime);

    /// Names the state, links it to this machine and registers it. Throws
    /// std::invalid_argument for a name already added (the table stays as it was).
    LiteFSMState* Add(std::string_view name, std::unique_ptr<LiteFSMState> state);
    /// A new state with these callbacks, each of which may be empty.
    LiteFSMState* Add(std::string_view name, Callback enter, Callback update, Callback exit);
    /// Forgets the current state without running its exit, and drops every state.
    /// Parameters, the pending request and the lock stay.
    void Clear();

    /// While true, requests are ignored; updates still run.
    bool StateLocked = false;

    // Typed parameters: each Set stores (adding or overwriting) and returns the value.
    int SetIntParam(const std::string& name, int value) { return mIntParams[name] = value; }
    float SetFloatParam(const std::string& name, float value) { return mFloatParams[name] = value; }
    int64_t SetLongParam(const std::string& name, int64_t value) { return mLongParams[name] = value; }
    bool SetBoolParam(const std::string& name, bool value) { return mBoolParams[name] = value; }
    const std::string& SetStringParam(const std::string& name, std::string value);
    const Vec3& SetVec3Param(const std::string& name, const Vec3& value) { return mVec3Params[name] = value; }
    Ref<SceneObject> SetObjParam(const std::string& name, Ref<SceneObject> value) {
        return mObjectParams[name] = value;
    }

    int GetIntParam(const std::string& name, int defaultValue = 0) const {
        return Get(mIntParams, name, defaultValue);
    }
    float GetFloatParam(const std::string& name, float defaultValue = 0.0f) const {
        return Get(mFloatParams, name, defaultValue);
    }
    int64_t GetLongParam(const std::string& name, int64_t defaultValue = 0) const {
        return Get(mLongParams, name, defaultValue);
    }
    bool GetBoolParam(const std::string& name, bool defaultValue = false) const {
        return Get(mBoolParams, name, defaultValue);
    }
    std::string GetStringParam(const std::string& name, const std::string& defaultValue = {}) const {
        return Get(mStringParams, name, defaultValue);
    }
    Vec3 GetVec3Param(const std::string& name, const Vec3& defaultValue = Vec3()) const {
        return Get(mVec3Params, name, defaultValue);
    }
    Ref<SceneObject> GetObjParam(const std::string& name, Ref<SceneObject> defaultValue = nullptr) const {
        return Get(mObjectParams, name, defaultValue);
    }

private:
    template <class V>
    static V Get(const std::unordered_map<std::string, V>& table, const std::string& name,
                 const V& defaultValue) {
        const auto it = table.find(name);
        return it == table.end() ? defaultValue : it->second;
    }

    std::unordered_map<std::string, std::unique_ptr<LiteFSMState>> mStates;
    std::unordered_map<std::string, int> mIntParams;
    std::unordered_map<std::string, float> mFloatParams;
    std::unordered_map<std::string, int64_t> mLongParams;
    std::unordered_map<std::string, bool> mBoolParams;
    std::unordered_map<std::string, std::string> mStringParams;
    std::unordered_map<std::string, Vec3> mVec3Params;
    std::unordered_map<std::string, Ref<SceneObject>> mObjectParams;
    LiteFSMState* mCurState = nullptr;  // owned by mStates
    std::string mNextState{LiteFSMState::sNone};
};
