#include "platform/events/FileEventLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/TextFormat.h"
#include "engine/core/World.h"

FileEventLog::~FileEventLog() {
    if (mFile) std::fclose(mFile);
}

void FileEventLog::SetDataFolder(std::filesystem::path dataFolder) {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
    mFolder = std::move(dataFolder);
}

void FileEventLog::LogEvent(const std::string& name, const std::optional<EventParameters>& parameters) {
    if (mFolder.empty()) throw std::runtime_error("analytics: no data folder set");
    if (!mFile) {
        std::error_code ec;
        std::filesystem::create_directories(mFolder, ec);
        mFile = std::fopen(filePath().c_str(), "ab");
        if (!mFile)
            throw std::runtime_error("analytics: cannot open " + filePath().string() + ": " +
                                     std::strerror(errno));
        // A run that died mid-line left a torn tail: end it, or our first event would be glued to it and
        // lost.
        if (std::fseek(mFile, 0, SEEK_END) == 0 && std::ftell(mFile) > 0) {
            std::FILE* check = std::fopen(filePath().c_str(), "rb");
            if (check && std::fseek(check, -1, SEEK_END) == 0 && std::fgetc(check) != '\n')
                std::fputc('\n', mFile);
            if (check) std::fclose(check);
        }
    }
    EventParameters line = EventParameters::object();
    if (World::HasCurrent()) {
        const LocalDateTime t = World::Current().wallClock().Now();
        line["time"] = TextFormat::Of("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}", t.year, t.month,
                                      t.day, t.hour, t.minute, t.second, t.millisecond);
    }
    line["event"] = name;
    if (parameters) line["parameters"] = *parameters;
    // Replace bad UTF-8 instead of throwing: one odd parameter must not cost the event.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // One write per line, then a flush: the file only ever ends in a torn line if the process dies mid-write.
    if (std::fwrite(text.data(), 1, text.size(), mFile) != text.size() || std::fflush(mFile) != 0)
        throw std::runtime_error("analytics: write to " + filePath().string() + " failed");
}
