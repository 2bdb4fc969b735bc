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

namespace {

// Child by child, as the view looks its nodes up.
const nlohmann::json* NodeAt(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        const nlohmann::json* next = nullptr;
        for (const nlohmann::json& child : *children)
            if (child.is_object() && child.value("name", "") == name) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

bool Carries(const nlohmann::json& node, std::string_view component) {
    if (component.empty()) return true;
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    for (const nlohmann::json& c : *components) {
        const std::string type = c.is_object() ? c.value("type", "") : "";
        if (type == component) return true;
        if (component == "Graphic" && (type == "Image" || type == "Text" || type == "RawImage")) return true;
    }
    return false;
}

}  // namespace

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
        const std::string path = holder->data().value(member, "");
        if (path.empty()) {
            Report(holderFile, std::string("the end-of-run holder names no ") + member);
            continue;
        }
        const fs::path file = resources.resourceRoot() / (path + ".template.json");
        std::shared_ptr<ObjectTemplate> layout;
        Collect(file, [&] { layout = resources.Load<ObjectTemplate>(path); });
        if (!layout) {
            Report(holderFile, std::string(member) + " names \"" + path + "\", which does not load");
            continue;
        }
        for (const SettlementView::RequiredNode& required : SettlementView::RequiredNodes(kind)) {
            const nlohmann::json* node = NodeAt(layout->root(), required.path);
            if (!node || !Carries(*node, required.component))
                Report(file, "the " + SettlementView::KindName(kind) + " layout has no " +
                                 (*required.component ? std::string(required.component) + " " : "node ") +
                                 "\"" + required.path + "\"");
        }
    }
}
