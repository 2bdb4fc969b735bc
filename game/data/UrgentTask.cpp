/*
 * Counts matching steps towards a race goal and tells listeners about each accepted one; once
 * completed, the goal takes no more.
 */
#include "game/data/UrgentTask.h"

#include <algorithm>

#include "engine/core/TextFormat.h"
#include "game/data/GameManager.h"
#include "game/data/tables/UrgentTaskTemplate.h"

UrgentTask::UrgentTask(std::shared_ptr<UrgentTaskTemplate> row) : mTemplate(std::move(row)) {}

std::string UrgentTask::description() const {
    return GameManager::GetText(mTemplate->description, {mTemplate->value});
}

std::string UrgentTask::progress() const {
    return TextFormat::Of("{0}/{1}", mInstanceValue, mTemplate->value);
}

bool UrgentTask::Excute(UrgentTaskType kind) {
    return Excute(kind, 1);
}

bool UrgentTask::Excute(UrgentTaskType kind, int32_t count) {
    if (mTemplate->type != kind || mState != State::processing) return false;
    const int32_t target = mTemplate->value;
    // Summed in 64 bits so a large count cannot wrap; at 2 of 5, a count of -3 stops at 0.
    mInstanceValue = int32_t(std::clamp<int64_t>(int64_t(mInstanceValue) + count, 0, std::max(0, target)));
    if (mInstanceValue == target) mState = State::completed;
    // Raised last, so listeners already see the new count and state.
    onExcute.Raise(*this);
    return true;
}
