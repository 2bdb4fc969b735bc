// The end-of-run popups' holder and layouts: every node the view requires of each kind.
#include <string>
#include <string_view>

#include "AssetChecker.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/race/SettlementView.h"

namespace fs = std::filesystem;

// Follows the end-of-run popups from the holder asset down to single layout nodes. The holder
// names one template path per popup kind; each template is loaded and searched for the nodes that
// SettlementView::RequiredNodes lists for that kind. A holder that is no object ends the check,
// while a bad member only moves on to the next, so one run reports problems in several popups.
void AssetChecker::CheckSettlement(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path holderFile =
        resources.resourceRoot() / (std::string(SettlementResources::sPath) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(holderFile, ec)) return;  // a root without the end-of-run popups
    std::shared_ptr<DataAsset> holder;
    Collect(holderFile, [&] { holder = resources.Load<DataAsset>(SettlementResources::sPath); });
    if (!holder || !holder->data().is_object()) {
        Report(holderFile, "the end-of-run holder is not an object");
        return;
    }
    using Kind = SettlementView::Kind;
    const std::pair<const char*, Kind> members[] = {
        {"coinPrefab", Kind::Coin}, {"diamondPrefab", Kind::Diamond}, {"defeatPrefab", Kind::Defeat}};
    for (const auto& [member, kind] : members) {
        // A missing member reads as an empty path; value() needs an object, hence the earlier
        // shape test.
        const std::string path = holder->data().value(member, "");
        if (path.empty()) {
            Report(holderFile, std::string("the end-of-run holder names no ") + member);
            continue;
        }
        // Used only for reporting; the load below takes the bare path.
        const fs::path file = resources.resourceRoot() / (path + ".template.json");
        std::shared_ptr<ObjectTemplate> layout;
        Collect(file, [&] { layout = resources.Load<ObjectTemplate>(path); });
        if (!layout) {
            Report(holderFile, std::string(member) + " names \"" + path + "\", which does not load");
            continue;
        }
        for (const SettlementView::RequiredNode& required : SettlementView::RequiredNodes(kind)) {
            const nlohmann::json* node = LayoutNodeAt(layout->root(), required.path);
            // The null test must come first because the second test dereferences the node. An
            // empty component name makes the message say "node" instead.
            if (!node || !LayoutNodeCarries(*node, required.component))
                Report(file, "the " + SettlementView::KindName(kind) + " layout has no " +
                                 (*required.component ? std::string(required.component) + " " : "node ") +
                                 "\"" + required.path + "\"");
        }
    }
}
