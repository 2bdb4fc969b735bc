/*
 * Keeps one task's count, state and bar fraction in step, during play and across save and load. On
 * a live node the state only moves forward, from processing to completed to getted, and progress
 * counts only while processing. Loading checks the saved members before a node is made, so a bad
 * entry gives null and a warning, not a half-filled task.
 */
#include "game/data/TaskNode.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/data/GameManager.h"
#include "game/data/tables/TaskTemplate.h"

namespace {
float Ratio(int32_t value, int32_t target) {
    // A target of 0 is refused by the table checker; never divide by it here.
    return target > 0 ? float(value) / float(target) : 0.0f;
}
}  // namespace

TaskNode::TaskNode(std::shared_ptr<TaskTemplate> row) : mTemplate(std::move(row)) {}

std::shared_ptr<TaskNode> TaskNode::Serialize(const nlohmann::ordered_json& object) {
    if (!object.is_object()) {
        Log::Warning("[TaskManager] a saved task is not an object; skipped");
        return nullptr;
    }
    const auto key = object.find("key");
    const auto state = object.find("state");
    const auto value = object.find("instanceValue");
    // find() gives end() for a missing member, so each iterator is compared with end() before it
    // is dereferenced.
    if (key == object.end() || !key->is_string()) {
        Log::Warning("[TaskManager] a saved task has no text \"key\"; skipped");
        return nullptr;
    }
    const std::string keyText = key->get<std::string>();
    if (state == object.end() || !state->is_number_integer() || value == object.end() ||
        !value->is_number_integer()) {
        Log::Warning(
            "[TaskManager] saved task \"{}\" lacks an integer \"state\" or \"instanceValue\"; skipped",
            keyText);
        return nullptr;
    }
    const int64_t stateValue = state->get<int64_t>();
    // Checked before the cast to State: 0 to 2 pass, while 3 would become a State that matches no
    // member.
    if (stateValue < 0 || stateValue > int64_t(State::getted)) {
        Log::Warning("[TaskManager] saved task \"{}\" has unknown state {}; skipped", keyText, stateValue);
        return nullptr;
    }
    auto row = TaskTemplate::Find(keyText);
    if (!row) {
        Log::Warning("[TaskManager] saved task \"{}\" is no longer in the task table; skipped", keyText);
        return nullptr;
    }
    const int64_t saved = value->get<int64_t>();
    if (saved < INT32_MIN || saved > INT32_MAX) {
        Log::Warning("[TaskManager] saved task \"{}\" has a progress out of range; skipped", keyText);
        return nullptr;
    }
    auto node = std::make_shared<TaskNode>(std::move(row));
    node->mInstanceValue = int32_t(saved);
    node->mInitialValue = node->mInstanceValue;
    node->mState = State(stateValue);
    // Past processing the bar is full whatever count was saved; an active task saved at 3 of 5
    // loads at 0.6.
    node->mProgress =
        node->mState != State::processing ? 1.0f : Ratio(node->mInstanceValue, node->mTemplate->value);
    return node;
}

nlohmann::ordered_json TaskNode::ToJson() {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["key"] = mTemplate->key;
    object["state"] = int32_t(mState);
    object["instanceValue"] = mInstanceValue;
    mInitialValue = mInstanceValue;
    return object;
}

std::string TaskNode::description() const {
    return GameManager::GetText(mTemplate->description, {GameManager::K1(mTemplate->value)});
}

void TaskNode::AddProgress(int32_t count) {
    if (count < 1 || mState != State::processing) return;
    // std::clamp needs its upper bound not below its lower one, hence max(0, target). At 4 of 5, a
    // count of 3 stops at 5.
    const int32_t target = mTemplate->value;
    // Summed in 64 bits: a huge race count must not wrap below the target.
    mInstanceValue = int32_t(std::clamp<int64_t>(int64_t(mInstanceValue) + count, 0, std::max(0, target)));
    mProgress = Ratio(mInstanceValue, target);
    // The exact compare works because the clamp stops at the target, and a number divided by
    // itself is exactly 1.0f.
    if (mProgress == 1.0f) mState = State::completed;
}

void TaskNode::CompleteImmediate() {
    if (mState != State::processing) return;
    mProgress = 1.0f;
    mState = State::completed;
    // The count jumps to the target too, so a later save holds a full count beside the completed
    // state.
    mInstanceValue = mTemplate->value;
}

void TaskNode::Get() {
    if (mState == State::completed) mState = State::getted;
}
