#pragma once
#include <string>
#include <vector>

#include "platform/events/EventLog.h"

/// The event log for tests: keeps every event in memory, and can be made to throw.
class ScriptedEventLog final : public EventLog {
public:
    struct Entry {
        std::string name;
        std::optional<EventParameters> parameters;
    };

    void LogEvent(const std::string& name, const std::optional<EventParameters>& parameters) override;

    /// Every following call throws std::runtime_error(message) until cleared with an empty message.
    void SetThrowing(std::string message) { mThrowMessage = std::move(message); }
    /// Only the next call throws.
    void ThrowOnce(std::string message) { mThrowOnce = std::move(message); }

    const std::vector<Entry>& events() const { return mEvents; }
    /// The events of that name, in order.
    std::vector<Entry> Named(std::string_view name) const;
    void Clear() { mEvents.clear(); }

private:
    std::vector<Entry> mEvents;
    std::string mThrowMessage;
    std::string mThrowOnce;
};
