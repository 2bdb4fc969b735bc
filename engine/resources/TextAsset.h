#pragma once
#include <string>

#include "engine/resources/Resource.h"

class Resources;

/// A file's bytes as they are (tables, level maps, any JSON read as text).
/// Files: .txt .json .bytes .csv .xml
class TextAsset final : public Resource {
public:
    explicit TextAsset(std::string text) : mText(std::move(text)) {}

    const std::string& text() const { return mText; }

    static void RegisterLoader(Resources& resources);

private:
    std::string mText;
};
