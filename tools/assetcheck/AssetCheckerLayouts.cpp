// Interface layouts held to the nodes their views look up: the shared lookup, the race screen's
// pause popup (by path) and the challenge run's end popups (by name).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "AssetChecker.h"
#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/app/kit/NodeCache.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "game/race/InGamePauseResources.h"
#include "game/race/InGamePauseView.h"

namespace fs = std::filesystem;

// Child by child, as the views look their nodes up.
const nlohmann::json* AssetChecker::LayoutNodeAt(const nlohmann::json& root, std::string_view path) {
    // The root is the starting point and is not named in the path, so an empty path returns the
    // root itself. The result points into the caller's JSON and lives only as long as that layout
    // does.
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Cuts the first name off the path: "a/b" gives the name "a" and leaves "b", then gives
        // "b" and leaves nothing, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        const nlohmann::json* next = nullptr;
        // The first child with the name is taken for good. If two siblings are called "a" and only
        // the second holds "b", then "a/b" is not found, because the search does not go back.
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

// The match is on the exact type name, apart from the empty string, "RectTransform" and "Graphic".
// A "Text" satisfies "Graphic", but a "RawImage" does not satisfy "Image".
bool AssetChecker::LayoutNodeCarries(const nlohmann::json& node, std::string_view component) {
    if (component.empty()) return true;
    // A node with a rect block is built with a rect transform.
    if (component == "RectTransform") return node.contains("rect");
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    for (const nlohmann::json& c : *components) {
        // An entry that is not an object, or has no type, becomes an empty string. That can match
        // nothing below, as an empty requirement has already returned.
        const std::string type = c.is_object() ? c.value("type", "") : "";
        if (type == component) return true;
        if (component == "Graphic" && (type == "Image" || type == "Text" || type == "RawImage")) return true;
    }
    return false;
}

// Works in two steps: the holder's JSON names the layout under "prefab", and the layout is then
// held to the paths the view itself lists. Problems with the link are filed under the holder,
// missing nodes under the layout, so each points to the file to edit.
void AssetChecker::CheckPause(World& world) {
    Resources& resources = world.Service<Resources>();
    const std::string holderPath = std::string("UI/") + InGamePauseResources::sHolderName;
    const fs::path holderFile = resources.resourceRoot() / (holderPath + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(holderFile, ec)) return;  // a root without the race screen
    std::shared_ptr<DataAsset> holder;
    Collect(holderFile, [&] { holder = resources.Load<DataAsset>(holderPath); });
    // A holder that failed to load, holds something other than an object or lacks the key ends up
    // as an empty path, so one test covers all three.
    const std::string path =
        holder && holder->data().is_object() ? holder->data().value("prefab", std::string()) : std::string();
    if (path.empty()) {
        Report(holderFile, "the pause holder names no prefab");
        return;
    }
    const fs::path file = resources.resourceRoot() / (path + ".template.json");
    std::shared_ptr<ObjectTemplate> layout;
    Collect(file, [&] { layout = resources.Load<ObjectTemplate>(path); });
    // The holder is blamed here, since the layout's file may not exist at all; whatever the loader
    // logged is already filed under the layout's path.
    if (!layout) {
        Report(holderFile, "the pause holder names \"" + path + "\", which does not load");
        return;
    }
    // The list comes from the view, so a node added there is checked here without a change to this
    // function.
    for (const InGamePauseView::RequiredNode& required : InGamePauseView::RequiredNodes()) {
        const nlohmann::json* node = LayoutNodeAt(layout->root(), required.path);
        if (!node || !LayoutNodeCarries(*node, required.component))
            Report(file, std::string("the pause layout has no ") + required.component + " \"" +
                             required.path + "\"");
    }
}

namespace {

// Every node below `node` named `name`, in document order.
void NodesNamed(const nlohmann::json& node, std::string_view name, std::vector<const nlohmann::json*>& out) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (const nlohmann::json& child : *children) {
        if (!child.is_object()) continue;
        // The parent is added before its subtree is searched, which keeps the order of the
        // document; CheckNamedLayout relies on this when it treats the first entry as the one the
        // panel finds. The starting node itself is never added.
        if (child.value("name", "") == name) out.push_back(&child);
        NodesNamed(child, name, out);
    }
}

}  // namespace

// Panel must offer sLayoutPath and RequiredNodes(). The body is in this source file, so the
// template can be instantiated only from here; a panel checked from another file would need it
// moved to the header.
template <class Panel> void AssetChecker::CheckNamedLayout(World& world, const char* who) {
    Resources& resources = world.Service<Resources>();
    const fs::path file = resources.resourceRoot() / (std::string(Panel::sLayoutPath) + ".template.json");
    std::shared_ptr<ObjectTemplate> layout;
    Collect(file, [&] { layout = resources.Load<ObjectTemplate>(Panel::sLayoutPath); });
    if (!layout) {
        Report(file, std::string("the ") + who + " layout does not load");
        return;
    }
    for (const NodeCache::Required& required : Panel::RequiredNodes()) {
        std::vector<const nlohmann::json*> found;
        NodesNamed(layout->root(), required.name, found);
        // Only the first node of the name is judged for its component. If it lacks the component
        // and a later namesake has it, the layout still counts as having none. The duplicate
        // message therefore appears only when the first node is right.
        if (found.empty() || !LayoutNodeCarries(*found.front(), required.component))
            Report(file, std::string("the ") + who + " layout has no " +
                             (*required.component ? std::string(required.component) + " " : "node ") + "\"" +
                             required.name + "\"");
        else if (found.size() > 1)
            Report(file, std::string("the ") + who + " layout names " + std::to_string(found.size()) +
                             " nodes \"" + required.name + "\"; the panel finds only the first");
    }
}

// The folder stands for the whole race screen: once it exists, both layouts are required, and a
// missing one is reported and not skipped.
void AssetChecker::CheckChallengePanels(World& world) {
    std::error_code ec;
    const fs::path folder = world.Service<Resources>().resourceRoot() / "UI" / "Prefabs" / "GameScene";
    if (!fs::is_directory(folder, ec)) return;  // a root without the race screen
    CheckNamedLayout<GameSceneChallengeContinuePanel>(world, "challenge revive");
    CheckNamedLayout<GameSceneChallengeResultPanel>(world, "challenge result");
}
