#include "engine/core/Log.h"

#include "engine/core/Strings.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {
struct LogState {
    std::mutex mutex;
    // Held while sinks run. Recursive: a sink may log.
    std::recursive_mutex dispatch;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
}  // namespace

void Log::Message(LogLevel level, const std::string& raw) {
    // A log line is one line of readable text: control bytes (a NUL would cut the console line
    // short, a line break would fake a second entry) and bytes that are not UTF-8 are written
    // as escapes. Well-formed text, the common case, is handed on without a copy.
    std::string storage;
    if (!Strings::IsPrintableUtf8(raw)) storage = Strings::EscapeControl(raw);
    const std::string& text = storage.empty() ? raw : storage;
    LogState& s = State();
    // One message's sinks at a time, and RemoveSink waits for the message under way, so
    // whoever owns a sink may destroy it as soon as it has removed it.
    std::lock_guard dispatch(s.dispatch);
    std::vector<Sink> sinks;
    {
        // Platform callbacks may log from their own threads.
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) std::fprintf(stderr, "%s: %s\n", LevelName(level), text.c_str());
        sinks.reserve(s.sinks.size());
        for (auto& [token, sink] : s.sinks)
            sinks.push_back(sink);
    }
    for (auto& sink : sinks)
        sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard dispatch(s.dispatch);
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& p) { return p.first == token; });
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}
