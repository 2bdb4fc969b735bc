#include "platform/events/ScriptedEventLog.h"

#include <stdexcept>

void ScriptedEventLog::LogEvent(const std::string& name, const std::optional<EventParameters>& parameters) {
    if (!mThrowOnce.empty()) {
        const std::string message = std::move(mThrowOnce);
        mThrowOnce.clear();
        throw std::runtime_error(message);
    }
    if (!mThrowMessage.empty()) throw std::runtime_error(mThrowMessage);
    mEvents.push_back({name, parameters});
}

std::vector<ScriptedEventLog::Entry> ScriptedEventLog::Named(std::string_view name) const {
    std::vector<Entry> out;
    for (const auto& e : mEvents)
        if (e.name == name) out.push_back(e);
    return out;
}
