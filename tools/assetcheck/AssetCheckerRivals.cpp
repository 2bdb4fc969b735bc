// The rivals' looks and marks: the appearance catalog, the rank badge and revenge banner each
// language names, the opening level's rival count, and the combo banners every combo table names.
#include <set>
#include <string>

#include "AssetChecker.h"
#include "engine/anim/Skeleton2DData.h"
#include "engine/core/World.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/riders/AppearanceCatalog.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* sBadgeKey = "@23005";
constexpr const char* sRevengeKey = "@25001";
constexpr const char* sRevengeBanner = "UI/Skeletal/revenge";

// The value of `key` in a text table's raw text; empty when the table has none.
std::string TableValue(const std::string& text, const std::string& key) {
    const size_t at = text.find(key + "%^%");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 3;
    const size_t end = text.find("%-%", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each line's columns of a "%^%" table, rows split by "%-%".
std::vector<std::vector<std::string>> TableRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("%-%", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 3;
        while (!line.empty() && (line.front() == '\n' || line.front() == '\r'))
            line.erase(0, 1);
        if (line.empty()) continue;
        std::vector<std::string> columns;
        size_t from = 0;
        for (size_t sep; (sep = line.find("%^%", from)) != std::string::npos; from = sep + 3)
            columns.push_back(line.substr(from, sep - from));
        columns.push_back(line.substr(from));
        rows.push_back(std::move(columns));
    }
    return rows;
}
}  // namespace

void AssetChecker::CheckRivalLooks(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path catalogFile =
        resources.resourceRoot() / (std::string(AppearanceCatalog::sAssetPath) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(catalogFile, ec)) return;  // a root without the game's rivals

    // The catalog validates, and each of its skins loads.
    size_t openingSkins = 0;
    Collect(catalogFile, [&] {
        try {
            const AppearanceCatalog::Definition& catalog = AppearanceCatalog::Get();
            openingSkins = catalog.openingNpcSkins->size();
            std::set<std::string> paths{catalog.playerDefault};
            for (const auto& skin : *catalog.npcSkins)
                paths.insert(*skin);
            for (const std::string& path : paths)
                if (!resources.Load<TextureAsset>(path))
                    Report(catalogFile, "the skin texture \"" + path + "\" does not load");
        } catch (const std::exception& error) {
            Report(catalogFile, error.what());
        }
    });

    // The opening level plans one distinct opening skin per rival.
    ConfigManager::Initialize();
    if (!LevelTemplate::Dic().empty() && openingSkins > 0) {
        const auto& opening = LevelTemplate::Dic()[0];
        if (opening->aiList.size() > openingSkins)
            Report(catalogFile, "the opening level has " + std::to_string(opening->aiList.size()) +
                                    " rivals but only " + std::to_string(openingSkins) + " opening skins");
    }

    // Every language names a badge that loads and a revenge banner skin the banner has.
    const auto banner = resources.Load<Skeleton2DData>(sRevengeBanner);
    if (!banner || !resources.Load<ObjectTemplate>(sRevengeBanner))
        Report(resources.resourceRoot() / sRevengeBanner, "the revenge banner does not load");
    for (const auto& entry : fs::directory_iterator(resources.resourceRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("StringTemplate") || entry.path().extension() != ".txt") continue;
        const auto text = resources.Load<TextAsset>(entry.path().stem().string());
        if (!text) continue;
        const std::string badge = TableValue(text->text(), sBadgeKey);
        if (badge.empty() || !resources.Load<ObjectTemplate>(badge))
            Report(entry.path(),
                   std::string("the rank badge \"") + badge + "\" (" + sBadgeKey + ") does not load");
        const std::string skin = TableValue(text->text(), sRevengeKey);
        if (banner &&
            std::find(banner->skins().begin(), banner->skins().end(), skin) == banner->skins().end())
            Report(entry.path(), "the revenge banner has no skin \"" + skin + "\" (" + sRevengeKey + ")");
    }

    // Every combo table's banner and counter is a sprite.
    for (const auto& entry : fs::directory_iterator(resources.resourceRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("CombKillTemplate") || entry.path().extension() != ".txt") continue;
        const auto text = resources.Load<TextAsset>(entry.path().stem().string());
        if (!text) continue;
        for (const auto& row : TableRows(text->text()))
            for (size_t column : {size_t(1), size_t(2)})
                if (row.size() > column && !UiAtlas::GetSprite(row[column]))
                    Report(entry.path(),
                           "no interface sprite \"" + row[column] + "\" in the atlases or under UI/");
    }
}
