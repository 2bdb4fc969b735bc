/*
 * Registers a sink with Log on construction and removes it by token on destruction, storing lines
 * in arrival order for lines(), Count and Contains to read.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

/// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        mToken = Log::AddSink([this](LogLevel level, const std::string& text) {
            mLines.push_back({level, text});
        });
    }
    ~LogCapture() { Log::RemoveSink(mToken); }
    // The sink holds this object's address, so a copy would not receive lines and would remove the
    // same token twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return mLines; }
    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (const auto& l : mLines)
            n += l.level == level;
        return n;
    }
    bool Contains(std::string_view fragment) const {
        for (const auto& l : mLines)
            if (l.text.find(fragment) != std::string::npos) return true;
        return false;
    }

private:
    int mToken = 0;
    std::vector<Line> mLines;
};
