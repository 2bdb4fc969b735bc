/*
 * Declares the row that holds four separate sets of themes, split by platform and by inland or
 * oversea; MainTemplate refers to it through its themes column.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"

class ThemeTemplate;

/// The rings of themes of each kind of edition.
class ThemeListTemplate : public ConfigTable<ThemeListTemplate> {
public:
    static constexpr std::string_view sTableName = "ThemeListTemplate";

    // The same theme row can sit in several lists, since the lists hold shared pointers rather
    // than rows.
    std::vector<std::shared_ptr<ThemeTemplate>> iOS_inlandList;
    std::shared_ptr<ThemeTemplate> iOS_inland;
    std::vector<std::shared_ptr<ThemeTemplate>> iOS_overseaList;
    std::shared_ptr<ThemeTemplate> iOS_oversea;
    std::vector<std::shared_ptr<ThemeTemplate>> Android_inlandList;
    std::shared_ptr<ThemeTemplate> Android_inland;
    std::vector<std::shared_ptr<ThemeTemplate>> Android_overseaList;
    std::shared_ptr<ThemeTemplate> Android_oversea;

    static const std::vector<ConfigColumn<ThemeListTemplate>>& Columns();
};
