#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

/// Event parameters: a JSON object, keys in the order they were added.
using EventParameters = nlohmann::ordered_json;

/// The distribution platform's event logging: one analytics event per call.
/// Main thread. May throw; the caller catches, logs and drops the event.
class EventLog {
public:
    virtual ~EventLog() = default;
    /// No parameters is not the same as an empty map: the first sends none at all.
    virtual void LogEvent(const std::string& name, const std::optional<EventParameters>& parameters) = 0;
};
