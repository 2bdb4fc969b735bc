#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string_view>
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

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A log line is one line of readable text: control bytes (a NUL would cut the console line
// short, a line break would fake a second entry) and bytes that are not UTF-8 are written
// as escapes. Well-formed text, the common case, is handed on without a copy.
const std::string& Escaped(const std::string& text, std::string& storage) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (IsControl(c)) break;
            ++i;
        } else if (const size_t n = Utf8SequenceLength(text, i)) {
            i += n;
        } else {
            break;
        }
    }
    if (i == text.size()) return text;
    storage.assign(text, 0, i);
    static constexpr char sHex[] = "0123456789ABCDEF";
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : Utf8SequenceLength(text, i);
        if (n > 1 || (n == 1 && !IsControl(c))) {
            storage.append(text, i, n);
            i += n;
            continue;
        }
        ++i;  // one control or stray byte, written as an escape
        if (c == '\n') {
            storage += "\\n";
        } else if (c == '\r') {
            storage += "\\r";
        } else if (c == '\t') {
            storage += "\\t";
        } else {
            storage += "\\x";
            storage += sHex[c >> 4];
            storage += sHex[c & 0xF];
        }
    }
    return storage;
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
    std::string storage;
    const std::string& text = Escaped(raw, storage);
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
