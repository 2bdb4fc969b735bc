/*
 * Declares a reminder row whose string is a key; the wording itself belongs to StringTemplate's
 * text column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

/// A text key of a reminder message.
class MessageTemplate : public ConfigTable<MessageTemplate> {
public:
    static constexpr std::string_view sTableName = "MessageTemplate";

    std::string text;

    static const std::vector<ConfigColumn<MessageTemplate>>& Columns();
};
