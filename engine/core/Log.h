#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/TextFormat.h"

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's log. Messages carry their subsystem's bracketed tag as the first
/// word ("[Prefs] ..."). Patterns use the composite format ("{}" takes the next
/// argument, "{0}" an indexed one).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... A> static void Debug(std::string_view pattern, const A&... args) {
        Write(LogLevel::Debug, pattern, args...);
    }
    template <class... A> static void Info(std::string_view pattern, const A&... args) {
        Write(LogLevel::Info, pattern, args...);
    }
    template <class... A> static void Warning(std::string_view pattern, const A&... args) {
        Write(LogLevel::Warning, pattern, args...);
    }
    template <class... A> static void Error(std::string_view pattern, const A&... args) {
        Write(LogLevel::Error, pattern, args...);
    }

    static void Message(LogLevel level, const std::string& text);

    /// Extra receivers (tests capture through this). Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    /// Lowest level written to stderr; sinks always receive everything.
    static void SetConsoleLevel(LogLevel level);

private:
    template <class... A> static void Write(LogLevel level, std::string_view pattern, const A&... args) {
        if constexpr (sizeof...(A) == 0)
            Message(level, std::string(pattern));
        else
            Message(level, TextFormat::Of(pattern, args...));
    }
};
