#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/events/EventLog.h"

/// One line of analytics.jsonl.
struct AnalyticsRecord {
    std::string time;  // local ISO time, empty when the writer had no clock
    std::string event;
    std::optional<EventParameters> parameters;
};

/// Reads analytics.jsonl back (tools, tests). A torn last line (the process died
/// while writing it) is skipped silently; a bad line elsewhere is skipped with a warning.
class AnalyticsFileReader {
public:
    static std::vector<AnalyticsRecord> Read(const std::filesystem::path& file);
};
