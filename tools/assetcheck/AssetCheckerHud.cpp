// The race HUD and what it draws over the steering area: every node the HUD, its health bar and
// its urgent task panel look up by name, the overlays that must let the steering touch through,
// the urgent tasks' icons and texts in every language, and the race canvas's interface camera.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "AssetChecker.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/GameSceneGunsight.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* sHudPath = "UI/Prefabs_1/Game/InGameHud";
constexpr const char* sEnemyInfoPath = "UI/Prefabs_1/Game/LegacyEnemyInfo";
constexpr const char* sOverlayPath = "UI/Prefabs/DragToControlPanel";
constexpr const char* sOverlayKey = "@14005";

struct Required {
    const char* name;
    const char* component;  // empty: the node alone
};

// What the HUD, its health bar and its urgent task panel look up by name; without the first
// three groups the race cannot start at all.
constexpr Required sHudNodes[] = {
    {"PauseButton", "Graphic"},
    {"inGameNode", "RectTransform"},
    {"gameProgressBg", "Image"},
    {"gameProgress", "Image"},
    {"levelIndex", "Text"},
    {"description", "Text"},
    {"PlayerHp", "Image"},
    {"HpFill", "Image"},
    {"HpText", "Text"},
    {"CombatButtons", ""},
    {"GunBar", "Image"},
    {"AimButton", "Image"},
    {"AttackHint", ""},
    {"AttackHintBg", "Image"},
    {"AttackHintText", "Text"},
    {"UrgentTask", ""},
    {"UrgentTaskBg", "Image"},
    {"UrgentTaskText", "Text"},
    {"UrgentTaskCard", ""},
    {"UrgentTaskIcon", "Image"},
    {"UrgentTaskProgressText", "Text"},
    {"UrgentTaskGetted", ""},
    {"UrgentTaskCard_1", ""},
};
constexpr Required sEnemyInfoNodes[] = {
    {"aiInfoBox", "RectTransform"}, {"aiName", "Text"}, {"aiHp", "Image"}, {"aiDeathLine", "Image"}};

// Templates drawn over the steering area: none of their graphics may catch a touch, or the
// steering and the resuming touch never reach the screen behind them.
constexpr const char* sTouchThrough[] = {sOverlayPath, AttackCooldownTips::TemplatePath,
                                         GameSceneGunsight::TemplatePath};

// By name, direct children first and then each child's subtree in order, as the HUD finds nodes.
const nlohmann::json* FindByName(const nlohmann::json& node, std::string_view name) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const nlohmann::json& child : *children)
        if (child.is_object() && child.value("name", "") == name) return &child;
    for (const nlohmann::json& child : *children)
        if (child.is_object())
            if (const nlohmann::json* found = FindByName(child, name)) return found;
    return nullptr;
}

// Names of the graphics at or below `node` that would take a touch.
void TouchCatchers(const nlohmann::json& node, std::vector<std::string>& out) {
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
        for (const nlohmann::json& c : *components) {
            const std::string type = c.is_object() ? c.value("type", "") : "";
            if (type != "Image" && type != "Text" && type != "RawImage") continue;
            const auto fields = c.find("fields");
            const bool catches =
                fields == c.end() || !fields->is_object() || fields->value("raycastTarget", true);
            if (catches) out.push_back(node.value("name", std::string("?")));
        }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (child.is_object()) TouchCatchers(child, out);
}

// The value of `key` in a text table's raw text; empty when the table has none.
std::string TextValue(const std::string& text, const std::string& key) {
    size_t at = 0;
    const std::string head = key + "%^%";
    while ((at = text.find(head, at)) != std::string::npos) {
        // Only at the start of a line: "@1400" must not match inside "@14005".
        if (at == 0 || text[at - 1] == '\n') {
            const size_t start = at + head.size();
            const size_t end = text.find("%-%", start);
            return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        at += head.size();
    }
    return "";
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const nlohmann::json* ChildNamed(const nlohmann::json& node, std::string_view name) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const nlohmann::json& child : *children)
        if (child.is_object() && child.value("name", "") == name) return &child;
    return nullptr;
}

const nlohmann::json* ComponentOf(const nlohmann::json& node, std::string_view type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return nullptr;
    for (const nlohmann::json& c : *components)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}
}  // namespace

void AssetChecker::CheckRaceHud(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path root = resources.resourceRoot();
    const fs::path hudFile = root / (std::string(sHudPath) + ".template.json");
    std::error_code ec;
    if (!fs::is_regular_file(hudFile, ec)) return;  // a root without the race screen

    auto checkNodes = [&](const char* path, const auto& nodes, const char* what) {
        const fs::path file = root / (std::string(path) + ".template.json");
        std::shared_ptr<ObjectTemplate> layout;
        Collect(file, [&] { layout = resources.Load<ObjectTemplate>(path); });
        if (!layout) {
            Report(file, std::string("the ") + what + " does not load");
            return;
        }
        for (const Required& required : nodes) {
            const nlohmann::json* node = FindByName(layout->root(), required.name);
            if (!node || !LayoutNodeCarries(*node, required.component))
                Report(file, std::string("the ") + what + " has no " +
                                 (*required.component ? std::string(required.component) + " " : "node ") +
                                 "\"" + required.name + "\"");
        }
    };
    checkNodes(sHudPath, sHudNodes, "race HUD");
    checkNodes(sEnemyInfoPath, sEnemyInfoNodes, "enemy info template");

    for (const char* path : sTouchThrough) {
        const fs::path file = root / (std::string(path) + ".template.json");
        std::shared_ptr<ObjectTemplate> layout;
        Collect(file, [&] { layout = resources.Load<ObjectTemplate>(path); });
        if (!layout) {
            Report(file, "the race shows this template over the steering area, and it does not load");
            continue;
        }
        std::vector<std::string> catchers;
        TouchCatchers(layout->root(), catchers);
        for (const std::string& name : catchers)
            Report(file, "\"" + name + "\" takes touches that the steering needs");
    }

    // Each urgent task's icon is a sprite; its text and the overlay's exist in every language.
    ConfigManager::SetTextSource(
        [root](const std::string& name) { return ReadFile(root / (name + ".txt")); });
    ConfigManager::onLanguageConvert.Add([](const std::string&) { return std::string("chinese"); });
    ConfigManager::Reset();
    std::vector<std::string> keys = {sOverlayKey};
    const fs::path tasksFile = root / "UrgentTaskTemplate.txt";
    for (const auto& row : UrgentTaskTemplate::Lis()) {
        if (!UiAtlas::GetSprite(row->icon))
            Report(tasksFile, "urgent task " + row->key + ": no interface sprite \"" + row->icon + "\"");
        keys.push_back(row->description);
    }
    ConfigManager::SetTextSource(nullptr);
    ConfigManager::onLanguageConvert.Clear();
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("StringTemplate") || entry.path().extension() != ".txt") continue;
        const std::optional<std::string> text = ReadFile(entry.path());
        if (!text) continue;
        for (const std::string& key : keys)
            if (TextValue(*text, key).empty()) Report(entry.path(), "no text for " + key);
    }

    // The race canvas draws through an interface camera of its own, which the overlays that
    // follow a point of the road (the fallback sight, the cool-down ring) need to do anything.
    const fs::path sceneFile = mRoot / "Scenes" / "GameScene.json";
    const std::optional<std::string> sceneText = ReadFile(sceneFile);
    if (!sceneText) return;
    const nlohmann::json scene = nlohmann::json::parse(*sceneText, nullptr, false);
    const nlohmann::json* sceneRoot = nullptr;
    if (scene.is_object() && scene.contains("roots") && scene["roots"].is_array() && !scene["roots"].empty())
        sceneRoot = &scene["roots"][0];
    const nlohmann::json* canvasNode = sceneRoot ? ChildNamed(*sceneRoot, "Canvas") : nullptr;
    const nlohmann::json* canvas = canvasNode ? ComponentOf(*canvasNode, "Canvas") : nullptr;
    if (!canvas) {
        Report(sceneFile, "the race scene has no \"Canvas\" with a canvas");
        return;
    }
    const nlohmann::json fields = canvas->value("fields", nlohmann::json::object());
    const std::string cameraPath =
        fields.is_object() ? fields.value("worldCamera", std::string()) : std::string();
    if (!fields.is_object() || fields.value("renderMode", std::string()) != "ScreenSpaceCamera" ||
        cameraPath.empty()) {
        Report(sceneFile, "the race scene's \"Canvas\" names no interface camera");
        return;
    }
    // "<scene root>/<node>": a node directly under the scene's root.
    const std::string prefix = sceneRoot->value("name", std::string()) + "/";
    const nlohmann::json* cameraNode =
        cameraPath.starts_with(prefix) ? ChildNamed(*sceneRoot, cameraPath.substr(prefix.size())) : nullptr;
    if (!cameraNode || !ComponentOf(*cameraNode, "Camera"))
        Report(sceneFile, "the race canvas's camera \"" + cameraPath + "\" is not a camera of the scene");
    else if (cameraNode->value("tag", std::string()) == Camera::sMainTag)
        Report(sceneFile, "the race canvas's camera must not be the main camera: the race follows that one");
}
