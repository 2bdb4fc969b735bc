/*
 * Checks an asset folder by loading its files and by looking for the templates, nodes, components
 * and sprites that the game's code asks for by name. Run sets up one World with the asset root and
 * the component types, then hands it to one check after another, all adding to the result lists
 * that Run clears first. Faults go to mProblems, remarks to mNotes and files that no loader takes
 * to mSkipped. CheckResources and CheckScenes walk folders and build what they find, while checks
 * such as CheckMainMenu start from a list of required paths. Several checks return without a
 * finding when the file they depend on is absent, so a partial asset root can still pass.
 */
#include "AssetChecker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateBuilder.h"
#include "game/app/RegisterGameTypes.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/kit/WaittingDialog.h"
#include "game/app/shell/ZelvadConfigReader.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/lobby/ChallengePopupResources.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/lobby/TaskDisplayView.h"
#include "game/race/AttackCooldownTips.h"
#include "game/race/GameSceneGunsight.h"
#include "game/riders/FishWeaponEffect.h"
#include "game/riders/HitEffectCatalog.h"
#include "game/riders/SlashEffect.h"
#include "game/shop/EquipmentUpgradeResources.h"
#include "game/shop/EquipmentUpgradeView.h"
#include "game/shop/MotorcycleScene.h"
#include "game/shop/PreviewMotorcycle.h"
#include "game/startup/MoreGameManager.h"
#include "game/world/WeaponResources.h"

namespace fs = std::filesystem;

namespace {
// Judges the last part of the path alone: for ".cache/a.png" it looks at "a.png" and answers
// false. A walk therefore has to stop at the hidden folder itself, as SortedFiles does.
bool IsHidden(const fs::path& p) {
    const std::string name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

// Lists the regular files at any depth below the folder, or nothing when it is not a folder, so
// callers can loop over the result without testing for the folder first.
std::vector<fs::path> SortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    // The error code overloads end the walk on a failure instead of throwing; the files gathered
    // until then are still sorted and returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (IsHidden(it->path())) {
            // Skipping the entry is not enough for a folder: without this call the walk would go
            // on into it and list the files inside that have ordinary names.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory iteration has no fixed order, so sorting keeps the findings in the same order from
    // one run to the next.
    std::sort(files.begin(), files.end());
    return files;
}

// Takes refs and tests each one, because the list may hold an empty ref: CheckResources passes its
// instance on even when the build gave null.
void DestroyAll(World& world, const std::vector<Ref<SceneObject>>& roots) {
    for (const auto& r : roots)
        if (SceneObject* o = r.Get()) world.DestroyImmediate(o);
}
}  // namespace

AssetChecker::AssetChecker(fs::path assetRoot) : mRoot(std::move(assetRoot)) {}

// Has to come before the first check, since the checks build templates and scenes whose components
// are looked up among the registered types.
void AssetChecker::RegisterComponents(World& world) {
    // The game's folders add their registration calls after the engine's.
    RegisterEngineComponents(world);
    RegisterGameTypes(world);
}

// Starts from empty lists and a zero count, so one checker can run repeatedly without mixing
// results. The problems are returned as a copy; the skipped files, the notes and the count stay in
// the members.
std::vector<AssetChecker::Problem> AssetChecker::Run() {
    mProblems.clear();
    mSkipped.clear();
    mNotes.clear();
    mChecked = 0;
    std::error_code ec;
    // A wrong root gives this single problem and stops before a World is made, instead of a long
    // list of findings that all have the same cause.
    if (!fs::is_directory(mRoot, ec)) {
        mProblems.push_back({mRoot, "not a folder"});
        return mProblems;
    }
    // One world serves all the checks and is gone when Run returns. Checks that build objects
    // destroy them again, so a later check does not meet leftovers from an earlier one.
    World world;
    // The root is set before anything loads, because the checks take both their resources and the
    // file names in their reports from this service.
    world.Service<Resources>().setAssetRoot(mRoot);
    RegisterComponents(world);
    CheckResources(world);
    CheckScenes(world);
    CheckNamedTemplates(world);
    CheckLevels(world);
    CheckInterfaceSprites(world);
    CheckRivalLooks(world);
    CheckAdConfig(world);
    CheckMoreGame(world);
    CheckMainMenu(world);
    CheckProgressionPopups(world);
    CheckShops(world);
    CheckSettlement(world);
    CheckPause(world);
    CheckChallengePanels(world);
    CheckRaceHud(world);
    return mProblems;
}

// Goes from coarse to fine: the text must load, then both readers must accept it, then the media
// fields must be valid. A failure in the first two steps ends the check, as there would be no
// records to look into.
void AssetChecker::CheckAdConfig(World& world) {
    const fs::path file = mRoot / "Resources" / (std::string(ZelvadConfigReader::sResourcePath) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;  // a root without the game's ads
    const std::optional<std::string> text = ZelvadConfigReader::LoadText(world);
    if (!text) {
        Report(file, "the ad configuration does not load");
        return;
    }
    // The reader's short error names never quote the text, so the media key stays out of the report.
    const auto display = ZelvadConfigReader::Display(*text);
    // The same text is read twice, once for the display placements and once for the reward
    // placements. If both readings fail, the report carries the display error alone.
    const auto reward = ZelvadConfigReader::Reward(*text);
    if (!display.record || !reward.record) {
        Report(file, "unreadable ad configuration: " + (display.record ? reward.error : display.error));
        return;
    }
    // This does not return: both records exist at this point, so the placement ids are still
    // looked at when the media fields are invalid.
    if (!reward.record->Valid())
        Report(
            file,
            "the ad configuration needs a mediaId above 0 and a mediaName and mediaKey that are not blank");
    const ZelvadDisplayConfig& d = *display.record;
    const ZelvadRewardAds::Config& r = *reward.record;
    // Pairs the key to print with its value, drawn from both records. A new placement has to be
    // added here by hand, or nothing will tell that it is off.
    const std::pair<const char*, int64_t> ids[] = {
        {"interstitialNormalEndSpaceId", d.interstitialNormalEndSpaceId},
        {"interstitialNormalReviveSpaceId", d.interstitialNormalReviveSpaceId},
        {"interstitialResultSpaceId", d.interstitialResultSpaceId},
        {"interstitialChallengeEndSpaceId", d.interstitialChallengeEndSpaceId},
        {"interstitialChallengeReviveSpaceId", d.interstitialChallengeReviveSpaceId},
        {"nativeResultSpaceId", d.nativeResultSpaceId},
        {"nativeReviveSpaceId", d.nativeReviveSpaceId},
        {"bannerSpaceId", d.bannerSpaceId},
        {"rewardNormalReviveSpaceId", r.rewardNormalReviveSpaceId},
        {"rewardChallengeReviveSpaceId", r.rewardChallengeReviveSpaceId},
        {"rewardAirdropSpaceId", r.rewardAirdropSpaceId},
        {"rewardResultMultiplierSpaceId", r.rewardResultMultiplierSpaceId},
        {"rewardHomeUpgradeSpaceId", r.rewardHomeUpgradeSpaceId},
        {"rewardSigninSpaceId", r.rewardSigninSpaceId},
        {"rewardTaskSpaceId", r.rewardTaskSpaceId},
        {"rewardFreeGemSpaceId", r.rewardFreeGemSpaceId},
        {"rewardShopUnlockSpaceId", r.rewardShopUnlockSpaceId},
        {"rewardShopUpgradeSpaceId", r.rewardShopUpgradeSpaceId},
        {"rewardEquipmentPopupSpaceId", r.rewardEquipmentPopupSpaceId},
    };
    // A placement that is off is a permitted setting, so it becomes a note and does not appear in
    // the list that Run returns.
    for (const auto& [key, id] : ids)
        if (id <= 0) mNotes.push_back({file, std::string(key) + " is 0: that ad placement is off"});
}

namespace {
// The node at a path of names in a template's JSON tree; null when a step is missing.
const nlohmann::json* FindNode(const nlohmann::json& root, std::string_view path) {
    // Follows the path one name at a time from the root's children down. "Btn/LeftButtonGround"
    // first finds "Btn", leaving "LeftButtonGround", then finds that below it and stops on the
    // empty rest. An empty path gives the root itself. The result points into the caller's tree
    // and must not outlive it.
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // The last name has no slash after it, and npos + 1 wraps to 0, so a plain substr would
        // return the same rest again and the loop would look for the last name below itself.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        const nlohmann::json* next = nullptr;
        for (const nlohmann::json& child : *children) {
            // On a child that is not an object, find returns end(), so a stray number or text in
            // the list is passed over. The is_string test is needed because get<std::string>()
            // throws for other types.
            const auto childName = child.find("name");
            if (childName != child.end() && childName->is_string() && childName->get<std::string>() == name) {
                // The first child with the name is taken and the search never comes back to a
                // later namesake, even if the rest of the path exists only there.
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}
}  // namespace

// Compares the menu layout with the paths that MainMenuPanel itself declares, so a path added
// there is checked here without a change. Each missing node gets its own report, which shows all
// the gaps in one run.
void AssetChecker::CheckMainMenu(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path file =
        resources.resourceRoot() / (std::string(MainMenuPanel::sLayoutTemplatePath) + ".template.json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;  // a root without the lobby
    std::shared_ptr<ObjectTemplate> menu;
    Collect(file, [&] { menu = resources.Load<ObjectTemplate>(MainMenuPanel::sLayoutTemplatePath); });
    // After a failed load there is no tree to search, and going on would dereference null.
    if (!menu) return;
    for (std::string_view path : MainMenuPanel::RequiredPaths())
        if (!FindNode(menu->root(), path))
            Report(file, "the main menu has no node \"" + std::string(path) + "\", which the lobby requires");
    for (std::string_view card : {"Btn/LeftButtonGround", "Btn/RightButtonGround"})
        for (std::string_view path : MainMenuPanel::RequiredCardPaths()) {
            // Both cards need the same inner nodes, so each card path is tried under the left and
            // under the right one; a node that only one card lacks is reported with its full path.
            const std::string full = std::string(card) + "/" + std::string(path);
            if (!FindNode(menu->root(), full))
                Report(file, "the main menu has no node \"" + full + "\", which the upgrade cards require");
        }
}

namespace {
// Looks at the node's own components and not at its children. A missing or malformed list counts
// as having none, and the is_object test comes before value(), which throws on anything but an
// object.
bool HasComponent(const nlohmann::json& node, std::string_view type) {
    const auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    for (const nlohmann::json& c : *components)
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

// A node of that name anywhere below `node`, with the component; depth first.
bool HasNamedBelow(const nlohmann::json& node, std::string_view name, std::string_view type) {
    // The starting node is not tested itself, so a requirement on the root goes through
    // HasComponent instead. A child with the right name but without the component does not end the
    // search: a namesake deeper down or further on can still satisfy it.
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return false;
    for (const nlohmann::json& child : *children) {
        if (child.is_object() && child.value("name", "") == name && HasComponent(child, type)) return true;
        if (child.is_object() && HasNamedBelow(child, name, type)) return true;
    }
    return false;
}
}  // namespace

// The settings file decides whether this check applies at all. Once it exists, the host setting
// and the two view layouts are checked independently, so a bad host does not hide a bad layout.
void AssetChecker::CheckMoreGame(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path config = resources.resourceRoot() / (std::string(MoreGameManager::sConfigPath) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(config, ec)) return;  // a root without the cross-promotion client
    std::shared_ptr<DataAsset> asset;
    Collect(config, [&] { asset = resources.Load<DataAsset>(MoreGameManager::sConfigPath); });
    // Stays null when the load failed, the data is not an object or the key is absent, so the one
    // test below covers all three. It points into the asset, which has to stay alive until the
    // text is read.
    const nlohmann::ordered_json* host = nullptr;
    if (asset && asset->data().is_object() && asset->data().contains("host")) host = &asset->data()["host"];
    if (!host || !host->is_string()) {
        Report(config, "the cross-promotion setting needs a \"host\" text (empty for none)");
    } else {
        // Empty is accepted as "no server". Anything else must begin with exactly the secure
        // prefix, in lower case.
        const std::string address = host->get<std::string>();
        // Only a real server belongs in the shipped file; a test's local server is set by the test.
        if (!address.empty() && !address.starts_with("https://"))
            Report(config, "the cross-promotion server must be an https:// address");
    }

    // One row is one component on one node. A node that needs several takes several rows, as the
    // splash "VideoPlayer" does with its three.
    struct Need {
        const char* layout;
        const char* node;  // "" for the root
        const char* type;
    };
    const Need needs[] = {
        {MoreGameManager::sNativeTemplate, "", "Button"},
        {MoreGameManager::sNativeTemplate, "Title", "Text"},
        {MoreGameManager::sNativeTemplate, "Description", "Text"},
        {MoreGameManager::sNativeTemplate, "VideoPlayer", "VideoPlayer"},
        {MoreGameManager::sNativeTemplate, "VideoPlayer", "RawImage"},
        {MoreGameManager::sSplashTemplate, "", "Canvas"},
        {MoreGameManager::sSplashTemplate, "VideoPlayer", "VideoPlayer"},
        {MoreGameManager::sSplashTemplate, "VideoPlayer", "RawImage"},
        {MoreGameManager::sSplashTemplate, "VideoPlayer", "Button"},
        {MoreGameManager::sSplashTemplate, "Close", "Button"},
    };
    for (const Need& need : needs) {
        const fs::path file = resources.resourceRoot() / (std::string(need.layout) + ".template.json");
        std::shared_ptr<ObjectTemplate> layout;
        Collect(file, [&] { layout = resources.Load<ObjectTemplate>(need.layout); });
        if (!layout) {
            Report(file, "the cross-promotion view's layout does not load");
            continue;
        }
        // An empty name begins with the terminating zero, so *need.node is false for the root. The
        // row with "" and "Button" tests the root's own components; the row with "Title" and
        // "Text" searches the tree below it.
        const bool found = *need.node ? HasNamedBelow(layout->root(), need.node, need.type)
                                      : HasComponent(layout->root(), need.type);
        // The wording follows the same test: a named node reads as needs "Title" with a Text, the
        // root as needs the root with a Button.
        if (!found)
            Report(file, std::string("the cross-promotion view needs ") + (*need.node ? "\"" : "the root") +
                             need.node + (*need.node ? "\"" : "") + " with a " + need.type);
    }
}

// Checks the challenge strip by two rules: its dots by their place among the root's children, and
// its two named nodes by name and component at any depth.
void AssetChecker::CheckProgressionPopups(World& world) {
    Resources& resources = world.Service<Resources>();
    auto load = [&](const char* path) -> std::pair<fs::path, std::shared_ptr<ObjectTemplate>> {
        const fs::path file = resources.resourceRoot() / (std::string(path) + ".template.json");
        std::error_code ec;
        // An absent file and a failed load both come back as null beside the file name, so the
        // caller needs a single test. Collect is entered only for a file that exists.
        if (!fs::is_regular_file(file, ec)) return {file, nullptr};
        std::shared_ptr<ObjectTemplate> loaded;
        Collect(file, [&] { loaded = resources.Load<ObjectTemplate>(path); });
        return {file, loaded};
    };
    const auto [file, strip] = load(ChallengeLevelsInfo::sTemplatePath);
    if (!strip) return;  // a root without the challenge strip
    const nlohmann::json& root = strip->root();
    // The dots are the first nine direct children: the strip takes them by place, not by name.
    const auto children = root.find("children");
    // Counts the unbroken run of dots at the front. Six images followed by "deathMark" give 6 and
    // a report, even if more images come after it. Counting ends at sDots, so further images do no
    // harm.
    size_t dots = 0;
    if (children != root.end() && children->is_array())
        for (const nlohmann::json& child : *children) {
            // A child that is not an object gets an empty name here and then fails HasComponent,
            // which ends the run like any other child that is not a dot.
            const std::string name = child.is_object() ? child.value("name", "") : "";
            // The two names are excluded because the component alone does not tell them from dots:
            // "challengeRewardIcon" must carry an Image itself, and right after eight dots it
            // would pass for the ninth.
            if (dots == size_t(ChallengeLevelsInfo::sDots) || name == "deathMark" ||
                name == "challengeRewardIcon" || !HasComponent(child, "Image"))
                break;
            ++dots;
        }
    if (dots < size_t(ChallengeLevelsInfo::sDots))
        Report(file, "the challenge strip starts with " + std::to_string(dots) +
                         " dot images; its nine levels need nine, first among its children");
    if (!HasNamedBelow(root, "deathMark", "Text"))
        Report(file, "the challenge strip has no text \"deathMark\"");
    if (!HasNamedBelow(root, "challengeRewardIcon", "Image"))
        Report(file, "the challenge strip has no image \"challengeRewardIcon\"");
}

// Asks UiAtlas by bare name, as the interface does, so it does not matter which atlas or loose
// file supplies the sprite. The world is not needed for that; the cast marks the parameter as
// unused on purpose.
void AssetChecker::CheckInterfaceSprites(World& world) {
    (void)world;
    // This file marks a root that has the game's interface, and it is also the file that every
    // missing sprite is reported against.
    const fs::path atlas = mRoot / "Resources" / "UI" / "game.json";
    std::error_code ec;
    if (!fs::is_regular_file(atlas, ec)) return;  // a root without the game's interface
    // The icons the wallet's flies and the fly numbers ask for by name, fallbacks included.
    // The sign-in, task and challenge popups and the challenge strip ask for their own.
    for (const char* name : {"game_diamond", "game_coin1", "game_flag", "sign_diamond", "game_coin",
                             "sign_coin1", "store_button1", "store_button2", "remind_dom",
                             "pause_switch_track", "pause_switch_knob", "pause_slider_track",
                             "challengebar_diamond", "home_levelboss", "home_leveldiamond", "game_diamond1"})
        if (!UiAtlas::GetSprite(name))
            mProblems.push_back(
                {atlas, std::string("no interface sprite \"") + name + "\" in the atlases or under UI/"});
}

// Loads every file below the resource root with each loader that claims its name. Object templates
// go one step further and are built, which brings out faults that show only when objects are made
// from them.
void AssetChecker::CheckResources(World& world) {
    Resources& resources = world.Service<Resources>();
    const fs::path root = resources.resourceRoot();
    for (const fs::path& file : SortedFiles(root)) {
        const std::string fileName = file.filename().string();
        const auto loaders = resources.LoadersForFile(fileName);
        if (loaders.empty()) {
            // Kept in a list of its own, neither a problem nor part of the checked count, so that
            // files the engine cannot read do not go unnoticed.
            mSkipped.push_back(file);
            continue;
        }
        // Counted before loading, so a file that fails to load is still one that was checked.
        ++mChecked;
        // The resource path is the file's path below Resources/ without the loader's extension.
        const std::string relative = fs::relative(file, root).generic_string();
        // The longest matching extension wins. With "json" and "template.json" both matching,
        // "UI/Dot.template.json" has 20 characters and loses 13 plus the dot, which leaves
        // "UI/Dot"; taking "json" would leave "UI/Dot.template", a different resource path.
        size_t extLength = 0;
        for (const std::string& ext : loaders.front()->extensions)
            if (fileName.size() > ext.size() + 1 && fileName.ends_with("." + ext))
                extLength = std::max(extLength, ext.size());
        const std::string path = relative.substr(0, relative.size() - extLength - 1);
        Collect(file, [&] {
            for (const Resources::Loader* loader : loaders) {
                const std::shared_ptr<Resource> loaded = resources.Load(path, loader->type);
                // One loader giving nothing does not end the file's check; the remaining loaders
                // still get their turn.
                if (!loaded) continue;
                if (const auto t = std::dynamic_pointer_cast<ObjectTemplate>(loaded)) {
                    // Built but never woken: no component code runs in the checker.
                    bool active = true;
                    TemplateBuilder builder(world);
                    SceneObject* instance = builder.Build(*t, nullptr, active);
                    if (instance) {
                        for (const std::string& problem : ElementTemplateProblems(path, *instance))
                            Log::Warning("[Assets] template \"{}\": {}", path, problem);
                        for (const std::string& problem : ParticleProblems(*instance))
                            Log::Warning("[Assets] template \"{}\": {}", path, problem);
                    }
                    // Done for each template at once, so the built objects do not pile up in the
                    // shared world over the whole folder.
                    DestroyAll(world, {Ref<SceneObject>(instance)});
                }
            }
        });
    }
}

// Returns plain texts without saying where the object came from; CheckResources adds the
// template's path and CheckScenes the scene's name.
std::vector<std::string> AssetChecker::ParticleProblems(const SceneObject& root) {
    // The renderer draws nothing for a renderer without a material, so such an effect plays unseen.
    std::vector<std::string> problems;
    for (const ParticleSystem* particles : root.GetComponentsInChildren<ParticleSystem>(true)) {
        const auto& materials = particles->sharedMaterials();
        // none_of is true for an empty list, so a system without material slots is reported just
        // like one whose slots are all null. A single material among null slots is enough to pass.
        if (std::none_of(materials.begin(), materials.end(), [](const auto& m) { return m != nullptr; }))
            problems.push_back("the particle system on \"" + particles->object().name() +
                               "\" has no material, so it is never drawn");
    }
    return problems;
}

// Compares the build list and the Scenes folder in both directions, then builds each scene file,
// listed or not, so that a scene left out of the list still has its content checked.
void AssetChecker::CheckScenes(World& world) {
    SceneManager& scenes = world.Service<SceneManager>();
    const fs::path buildListFile = mRoot / "BuildList.json";
    std::vector<std::string> buildList;
    Collect(buildListFile, [&] { buildList = scenes.buildList(); });
    // The set answers the lookups for each file, while the vector keeps the list's own order for
    // the reports. If the list stays empty, every scene file is reported as unlisted.
    const std::set<std::string> listed(buildList.begin(), buildList.end());
    for (const std::string& name : buildList) {
        const fs::path file = mRoot / "Scenes" / (name + ".json");
        if (!fs::is_regular_file(file))
            mProblems.push_back(
                {buildListFile, "lists scene \"" + name + "\", which has no file " + file.string()});
    }

    for (const fs::path& file : SortedFiles(mRoot / "Scenes")) {
        if (file.extension() != ".json") {
            mProblems.push_back({file, "not a scene file (Scenes/ holds NAME.json files only)"});
            continue;
        }
        ++mChecked;
        const std::string name = file.stem().string();
        if (!listed.count(name))
            mProblems.push_back({file, "scene \"" + name + "\" is not in the build list"});
        Collect(file, [&] {
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A file that did not open has its fail bit set without the end-of-file bit, and this
            // test catches that. Without it, the empty text would be reported as bad JSON instead.
            if (!in.good() && !in.eof()) {
                Log::Warning("[Scene] scene \"{}\": can't read the file", name);
                return;
            }
            std::string error;
            // The error text decides, not the document: a file that holds just null is valid JSON
            // and gives a null document as well.
            const nlohmann::json document = JsonRecord::ParseOrNull(text, &error);
            if (!error.empty()) {
                Log::Warning("[Scene] scene \"{}\": not valid JSON: {}", name, error);
                return;
            }
            TemplateBuilder builder(world);
            std::vector<Ref<SceneObject>> roots;
            for (const auto& [root, active] : builder.BuildScene(document, name)) {
                // Each root is noted before it is looked at, so that all of them are destroyed
                // after the loop, whatever the particle check finds.
                roots.push_back(root);
                if (const SceneObject* object = root.Get())
                    for (const std::string& problem : ParticleProblems(*object))
                        Log::Warning("[Assets] scene \"{}\": {}", name, problem);
            }
            DestroyAll(world, roots);
        });
    }
}

namespace {
/// The special swing effects a weapon row calls for, each with whether it applies.
std::vector<std::pair<bool, std::string>> SpecialWeaponEffects(const std::shared_ptr<WeaponTemplate>& row) {
    // Every slash family gets an entry, whether or not it serves the row, and the fish effect
    // comes last. Callers must test the flag before they use the name.
    std::vector<std::pair<bool, std::string>> effects;
    for (const SlashFamily& family : SlashEffect::Families)
        effects.emplace_back(SlashEffect::Serves(family, row), family.effectName);
    effects.emplace_back(FishWeaponEffect::AppliesTo(row), FishWeaponEffect::EffectName);
    return effects;
}
}  // namespace

// Works in two stages. First it gathers the template names written in code and in the tables, with
// ConfigManager pointed at this root; then it puts ConfigManager back and loads each name.
void AssetChecker::CheckNamedTemplates(World& world) {
    Resources& resources = world.Service<Resources>();
    // The tables lie directly in the resource root. The text source below captures this path by
    // value, so it does not depend on the local variable.
    const fs::path tables = resources.resourceRoot();
    // The tables as the game reads them in its language. Their own problems (a missing or
    // broken table) are the table checker's to report; here they only mean fewer names.
    ConfigManager::SetTextSource([tables](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(tables / (name + ".txt"), std::ios::binary);
        // No value means that the table does not exist, which keeps it apart from a table that is
        // present but empty.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    ConfigManager::onLanguageConvert.Add([](const std::string&) { return std::string("chinese"); });
    // Comes after the text source and the language are in place, so the rows read from here on are
    // this root's and not ones left from earlier use.
    ConfigManager::Reset();

    // Names fixed in code have no file of their own and carry the resource folder instead; names
    // from a table carry that table's file.
    struct Named {
        fs::path file;    // where the name is written
        std::string who;  // who names it
        std::string path;
    };
    std::vector<Named> named = {
        {tables, "the finger hint", GameManager::GuideHandPath()},
        {tables, "the flash effect", GameManager::FlashPath()},
        {tables, "the main menu", MainMenuPanel::sLayoutTemplatePath},
        {tables, "the sign-in popup", "UI/Prefabs_1/Popup1/DailySignInPanel"},
        {tables, "the task popup", "UI/Prefabs_1/Popup1/TaskDisplayPanel"},
        {tables, "the task popup's rows", TaskDisplayView::sRowTemplatePath},
        {tables, "the challenge popup", ChallengePopupResources::sTemplatePath},
        {tables, "the challenge strip", ChallengeLevelsInfo::sTemplatePath},
        {tables, "the red dot", "UI/Prefabs/HomeDotHint"},
        {tables, "the home page decoration", "UI/Prefabs_1/Game/HomePageDecor"},
        {tables, "the spotlight", "UI/Prefabs_1/Game/GuideSpotlight"},
        {tables, "the waiting dialog", WaittingDialog::sTemplatePath},
        {tables, "the victory effect", GameManager::ITOEffectPath("victory")},
        {tables, "the shop's item view", EquipmentUpgradeResources::sLayoutPath},
        {tables, "the shop's level-up effect", GameManager::ITOEffectPath(MotorcycleScene::sUpgradeEffect)},
        {tables, "the treasure shot's fallback sight", GameSceneGunsight::TemplatePath},
        {tables, "the gun's fallback cool-down ring", AttackCooldownTips::TemplatePath},
    };
    // An empty cell names nothing: that row simply has no such effect.
    auto fromRow = [&](const std::string& table, const std::string& key, const char* column,
                       const std::string& cell, bool effect) {
        if (cell.empty()) return;
        // The flag tells how to read the cell: true means a short effect name that ITOEffectPath
        // turns into a path, false means the cell is already a path. The text built here, such as
        // WeaponTemplate row "k" column attackEffect, leads the reader of a report to the exact
        // cell.
        named.push_back({tables / (table + ".txt"), table + " row \"" + key + "\" column " + column,
                         effect ? GameManager::ITOEffectPath(cell) : cell});
    };
    for (const auto& row : MotorcycleTemplate::Lis()) {
        fromRow("MotorcycleTemplate", row->key, "accelerateEffect", row->accelerateEffect, true);
        fromRow("MotorcycleTemplate", row->key, "tireTrace", row->tireTrace, false);
        fromRow("MotorcycleTemplate", row->key, "trailEffect", row->trailEffect, false);
    }
    // What the garage shows: the showcase model of every motorcycle that has one.
    for (const auto& row : MotorcycleTemplate::Lis())
        if (!row->prefabPath.empty())
            fromRow("MotorcycleTemplate", row->key, "prefabPath", PreviewMotorcycle::ResourcePath(row),
                    false);
    for (const auto& row : ThemeTemplate::Lis())
        fromRow("ThemeTemplate", row->key, "defaultTireEffect", row->defaultTireEffect, true);
    // The preview model and the special swing effects are worked out from the row as a whole, so
    // they are reported under prefabPath.
    for (const auto& row : WeaponTemplate::Lis()) {
        fromRow("WeaponTemplate", row->key, "prefabPath", row->prefabPath, false);
        fromRow("WeaponTemplate", row->key, "prefabPath", WeaponResources::PreviewPath(row), false);
        fromRow("WeaponTemplate", row->key, "attackEffect", row->attackEffect, true);
        // What a swing and a hit of the weapon show, as the rider and the vehicle resolve it.
        fromRow("WeaponTemplate", row->key, "hitEffect", HitEffectCatalog::ResolveHitEffect(row), true);
        for (const auto& [applies, name] : SpecialWeaponEffects(row))
            if (applies) fromRow("WeaponTemplate", row->key, "prefabPath", name, true);
    }
    // The combat effects every vehicle may show.
    for (const char* effect : {"wudi", "shieldrotating", "shieldbroken", "SmokeDarkSoftTrail", "pengzhuang01",
                               HitEffectCatalog::MeleeHit, HitEffectCatalog::GunHit})
        named.push_back({tables, "the combat effects", GameManager::ITOEffectPath(effect)});
    // ConfigManager is shared by the whole process, so the source and the language hook must not
    // outlast this check. By now the names are plain strings in the list, and the loads below need
    // no tables.
    ConfigManager::SetTextSource(nullptr);
    ConfigManager::onLanguageConvert.Clear();

    // A template named by several rows is tried once for each, so every row that depends on a
    // missing one gets its own message.
    for (const Named& n : named) {
        Collect(n.file, [&] {
            if (!resources.Load<ObjectTemplate>(n.path))
                Log::Warning("[Assets] {} names template \"{}\", which does not load", n.who, n.path);
        });
    }
}

namespace {
// Searches the children at any depth and never tests the starting node's own name; CheckShops
// compares each scene root's name before it calls this.
bool HasNamedNode(const nlohmann::json& node, std::string_view name) {
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return false;
    for (const nlohmann::json& child : *children)
        if (child.is_object() && (child.value("name", "") == name || HasNamedNode(child, name))) return true;
    return false;
}
}  // namespace

// Reads the shop scenes as plain JSON without building them, as CheckScenes has already done that.
// In the scenes a node may sit at any depth; in the item view it must sit at its exact path.
void AssetChecker::CheckShops(World& world) {
    SceneManager& scenes = world.Service<SceneManager>();
    const fs::path scenesFolder = mRoot / "Scenes";
    const struct {
        const char* scene;
        std::vector<const char*> nodes;
    } shops[] = {
        {"MotorcycleScene", {"MotorRoot"}},
        {"WeaponScene", {"WeaponRoot", "GunRoot", "upgradeEffectRoot"}},
    };
    const std::vector<const char*> common = {
        "Canvas", "SceneBackground", "FullScreenEvent", "BottomPage", "leftArrow", "rightArrow", "goback",
        "name",   "tagBox",          "PopupLayer",      "MainCamera", "Art3D",     "NormalRoom"};
    for (const auto& shop : shops) {
        const fs::path file = scenesFolder / (std::string(shop.scene) + ".json");
        std::ifstream in(file);
        if (!in) continue;  // a root without the shops
        // With exceptions turned off, broken text gives a discarded value, which is not an object,
        // so the next line skips it. CheckScenes parses the same file and warns about the bad JSON
        // there.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (!document.is_object() || !document.contains("roots")) continue;
        // A fresh copy for each shop, so the nodes of one shop are not demanded of the next.
        std::vector<const char*> names = common;
        names.insert(names.end(), shop.nodes.begin(), shop.nodes.end());
        for (const char* name : names) {
            // Each name is looked for among all the roots, as a root itself or below one; once it
            // is found, the remaining roots are no longer searched.
            bool found = false;
            for (const nlohmann::json& r : document["roots"])
                found = found || (r.is_object() && (r.value("name", "") == name || HasNamedNode(r, name)));
            if (!found) Report(file, std::string("the shop scene has no node \"") + name + "\"");
        }
        if (scenes.BuildIndexOf(shop.scene) < 0) Report(file, "the shop scene is not in the build list");
    }
    Resources& resources = world.Service<Resources>();
    const fs::path layoutFile =
        resources.resourceRoot() / (std::string(EquipmentUpgradeResources::sLayoutPath) + ".template.json");
    std::shared_ptr<ObjectTemplate> layout;
    // Loaded whether or not a shop scene was found, since both shops use this one layout.
    Collect(layoutFile,
            [&] { layout = resources.Load<ObjectTemplate>(EquipmentUpgradeResources::sLayoutPath); });
    if (!layout) return;
    // FindNode follows each path from the layout's root, so a node that was moved under another
    // parent counts as missing although its name is still there.
    for (std::string_view path : EquipmentUpgradeView::RequiredPaths())
        if (!FindNode(layout->root(), path))
            Report(layoutFile,
                   "the item view has no node \"" + std::string(path) + "\", which the shops require");
}
