/*
 * Raises a state's callbacks, changing LoopTimes beforehand, so the first update after entry sees
 * 1.
 */
#include "game/app/kit/LiteFSMState.h"

void LiteFSMState::OnNotifyUpdate() {
    ++LoopTimes;
    OnUpdate.Raise(*this);
}

void LiteFSMState::OnNotifyEnter() {
    LoopTimes = 0;
    OnEnter.Raise(*this);
}

void LiteFSMState::OnNotifyExit() {
    OnExit.Raise(*this);
}
