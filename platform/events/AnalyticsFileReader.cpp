#include "platform/events/AnalyticsFileReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

std::vector<AnalyticsRecord> AnalyticsFileReader::Read(const std::filesystem::path& file) {
    std::vector<AnalyticsRecord> records;
    std::ifstream in(file, std::ios::binary);
    if (!in) return records;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        const size_t end = text.find('\n', start);
        const bool torn = end == std::string::npos;
        const std::string line = text.substr(start, torn ? std::string::npos : end - start);
        start = torn ? text.size() : end + 1;
        if (line.empty()) continue;

        // Every complete line ends in a newline: a last line without one was cut short by a crash.
        if (torn) break;
        const auto json = EventParameters::parse(line, nullptr, false);
        if (!json.is_object() || !json.contains("event") || !json["event"].is_string()) {
            Log::Warning("[Analytics] {} line {} is not an event record; skipped", file.string(), lineNumber);
            continue;
        }
        AnalyticsRecord record;
        record.event = json["event"].get<std::string>();
        if (json.contains("time") && json["time"].is_string()) record.time = json["time"].get<std::string>();
        if (json.contains("parameters")) record.parameters = json["parameters"];
        records.push_back(std::move(record));
    }
    return records;
}
