#pragma once
#include <filesystem>
#include <optional>
#include <string>

/// What a loader is given: the resource path asked for and the file found for it.
struct ResourceFile {
    std::string path;            // normalised resource path, no extension
    std::filesystem::path file;  // the file on disk
    std::string typeName;        // the loader's type name, for messages

    /// The whole file as bytes; nullopt (after a "[Resources]" warning) when it can't be read.
    std::optional<std::string> ReadAll() const;
};
