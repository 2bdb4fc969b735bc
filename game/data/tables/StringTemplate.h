#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// The text of a text key; may be a composite format.
class StringTemplate : public ConfigTable<StringTemplate> {
public:
    static constexpr std::string_view sTableName = "StringTemplate";

    std::string text;

    static const std::vector<ConfigColumn<StringTemplate>>& Columns();
};
