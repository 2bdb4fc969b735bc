/*
 * Reads a whole file into a string, in binary mode so that line endings arrive unchanged.
 */
#include "engine/resources/ResourceFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

std::optional<std::string> ResourceFile::ReadAll() const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("[Resources] \"{}\" ({}): can't open {}", path, typeName, file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Warning("[Resources] \"{}\" ({}): read error in {}", path, typeName, file.string());
        return std::nullopt;
    }
    // An empty file comes out as an empty string, not as nullopt.
    return std::move(text).str();
}
