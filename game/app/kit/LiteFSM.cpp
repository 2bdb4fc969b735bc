#include "game/app/kit/LiteFSM.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

void LiteFSM::setNextState(std::string_view value) {
    if (StateLocked) return;
    if (mCurState && mCurState->Name == value) {
        // Asking for what already runs withdraws whatever else was asked for.
        mNextState = LiteFSMState::sNone;
        return;
    }
    mNextState = value;
    if (value == LiteFSMState::sNone && mCurState) {
        mCurState->OnNotifyExit();
        mCurState = nullptr;
    }
}

void LiteFSM::Update(float deltaTime) {
    if (mNextState != LiteFSMState::sNone) {
        const auto it = mStates.find(mNextState);
        if (it == mStates.end()) {
            // Kept, the request would fail again every frame; drop it and run the frame normally.
            Log::Error("[LiteFSM] no state named \"{}\" was added; request dropped", mNextState);
            mNextState = LiteFSMState::sNone;
        } else {
            LiteFSMState* next = it->second.get();
            next->LastState = mCurState ? mCurState->Name : std::string(LiteFSMState::sNone);
            next->TickTime = 0.0f;
            if (mCurState) mCurState->OnNotifyExit();
            // After the exit, so a request made from inside it has no effect.
            mNextState = LiteFSMState::sNone;
            mCurState = next;
            next->OnNotifyEnter();
            return;  // the transition is the whole frame: no update, the step is not counted
        }
    }
    if (mCurState) {
        mCurState->TickTime += deltaTime;
        mCurState->DeltaTime = deltaTime;
        // The update may request "None" and leave no current state: touch nothing after it.
        mCurState->OnNotifyUpdate();
    }
}

LiteFSMState* LiteFSM::Add(std::string_view name, std::unique_ptr<LiteFSMState> state) {
    if (!state) throw std::invalid_argument(TextFormat::Of("state \"{}\" is null", name));
    state->Name = name;
    state->Performer = this;
    LiteFSMState* added = state.get();
    if (!mStates.try_emplace(std::string(name), std::move(state)).second)
        throw std::invalid_argument(TextFormat::Of("a state named \"{}\" was already added", name));
    return added;
}

LiteFSMState* LiteFSM::Add(std::string_view name, Callback enter, Callback update, Callback exit) {
    auto state = std::make_unique<LiteFSMState>();
    state->OnEnter.Add(std::move(enter));
    state->OnUpdate.Add(std::move(update));
    state->OnExit.Add(std::move(exit));
    return Add(name, std::move(state));
}

void LiteFSM::Clear() {
    mCurState = nullptr;
    mStates.clear();
}

const std::string& LiteFSM::SetStringParam(const std::string& name, std::string value) {
    return mStringParams[name] = std::move(value);
}
