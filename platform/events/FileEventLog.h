#pragma once
#include <cstdio>
#include <filesystem>

#include "platform/events/EventLog.h"

/// The desktop's event log: appends one JSON object a line to analytics.jsonl in
/// the data folder, {"time": local ISO time, "event": name, "parameters": {...} or
/// absent}, and flushes after each, so a crash loses at most the line being written.
class FileEventLog final : public EventLog {
public:
    static constexpr const char* sFileName = "analytics.jsonl";

    FileEventLog() = default;
    explicit FileEventLog(std::filesystem::path dataFolder) { SetDataFolder(std::move(dataFolder)); }
    ~FileEventLog() override;

    /// Closes the current file; the next event opens analytics.jsonl in the new folder.
    void SetDataFolder(std::filesystem::path dataFolder);
    std::filesystem::path filePath() const { return mFolder / sFileName; }

    /// Throws std::runtime_error when no folder is set or the file cannot be written.
    void LogEvent(const std::string& name, const std::optional<EventParameters>& parameters) override;

private:
    std::filesystem::path mFolder;
    std::FILE* mFile = nullptr;
};
