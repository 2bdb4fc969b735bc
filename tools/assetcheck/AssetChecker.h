#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

class GameWorldMap;
class SceneObject;
class World;

/// Loads every asset under an asset root the way the game would, without waking
/// anything (no component callback runs), and collects each warning with the file
/// it came from: unreadable files, bad JSON, unknown components and fields, broken
/// node references, nested templates that don't load, scenes missing from the build, template
/// paths that the code or the configuration tables name but no file holds; and every level of the level
/// table, built headless: bad keys and number kinds, element templates without exactly one map element,
/// unsorted elements, gaps between segments, segments whose measured length is not the file's, forked-road
/// pieces out of order, normal levels without a finish, rivals without a free start lane, finish banners
/// missing in a language and forked-road elements never placed; particle systems without a material; the
/// element templates' rules (cars, pedestrians, deadly obstacles, the pedestrians' marker); interface
/// sprites the code and the combo tables name that no atlas or loose texture has; and the rivals' looks
/// (catalog, badge, revenge banner).
class AssetChecker {
public:
    struct Problem {
        std::filesystem::path file;
        std::string message;
    };

    explicit AssetChecker(std::filesystem::path assetRoot);

    std::vector<Problem> Run();
    /// Files looked at (those some loader reads, and the scene files).
    int checkedCount() const { return mChecked; }
    /// Files under Resources/ that no loader reads yet (their areas will add loaders).
    const std::vector<std::filesystem::path>& skipped() const { return mSkipped; }
    /// Worth a look but not a failure (an ad placement switched off, say).
    const std::vector<Problem>& notes() const { return mNotes; }

    /// The component types assets may name: each area and game folder adds its
    /// registration call here.
    static void RegisterComponents(World& world);

private:
    void CheckResources(World& world);
    void CheckScenes(World& world);
    /// Template paths that the game's code and its table rows name, which only fail at run time.
    void CheckNamedTemplates(World& world);
    /// Builds every level of the level table with the game's own map (AssetCheckerLevels.cpp).
    void CheckLevels(World& world);
    void CheckLevel(World& world, const std::string& resPath, bool needsFinish, size_t rivals);
    void CheckRivals(World& world, GameWorldMap& map, const std::filesystem::path& file,
                     const std::string& resPath, size_t rivals);
    void CheckBanners(World& world);
    /// The rivals' appearance catalog, the badge and revenge banner each language names, the
    /// opening level's rival count and the combo sprites (AssetCheckerRivals.cpp).
    void CheckRivalLooks(World& world);
    /// What the element code relies on in a template it would build at path (AssetCheckerElements.cpp).
    static std::vector<std::string> ElementTemplateProblems(const std::string& path, const SceneObject& root);
    /// Particle systems at or below root that the renderer would skip for want of a material.
    static std::vector<std::string> ParticleProblems(const SceneObject& root);
    /// The ad configuration reads, through the game's reader, and its credentials are complete.
    void CheckAdConfig(World& world);
    /// The cross-promotion setting names no server or an https one, and both view layouts carry
    /// the nodes the views look up.
    void CheckMoreGame(World& world);
    /// Every sprite name the interface code asks for resolves (roots that carry the interface).
    void CheckInterfaceSprites(World& world);
    /// The lobby's main menu layout holds every node the panel requires.
    void CheckMainMenu(World& world);
    /// The challenge strip has its nine dots first and its two named nodes.
    void CheckProgressionPopups(World& world);
    /// Both shop scenes carry the nodes their controllers look up, and the item view's layout
    /// every node the view requires.
    void CheckShops(World& world);
    /// The end-of-run holder loads its three layouts, each with the nodes its kind requires
    /// (AssetCheckerSettlement.cpp).
    void CheckSettlement(World& world);
    /// The pause holder loads its layout, with every node the view looks up (AssetCheckerLayouts.cpp).
    void CheckPause(World& world);
    /// The challenge revive and result layouts each hold, once, every named node their panel
    /// finds by name (AssetCheckerLayouts.cpp).
    void CheckChallengePanels(World& world);
    template <class Panel> void CheckNamedLayout(World& world, const char* who);
    /// The race HUD and its enemy box carry every node they look up, the overlays over the
    /// steering area take no touch, the urgent tasks' icons and texts exist, and the race canvas
    /// names its interface camera (AssetCheckerHud.cpp).
    void CheckRaceHud(World& world);
    /// The node at a '/'-separated path of names, child by child; null when missing.
    static const nlohmann::json* LayoutNodeAt(const nlohmann::json& root, std::string_view path);
    /// Whether a layout node carries the component ("Graphic": any of Image, Text, RawImage;
    /// "RectTransform": a rect block; empty: any node).
    static bool LayoutNodeCarries(const nlohmann::json& node, std::string_view component);
    /// Runs `check`, filing every warning or error it logs under `file`.
    template <class F> void Collect(const std::filesystem::path& file, F&& check);
    void Report(const std::filesystem::path& file, std::string message) {
        mProblems.push_back({file, std::move(message)});
    }

    std::filesystem::path mRoot;
    std::vector<Problem> mProblems;
    std::vector<std::filesystem::path> mSkipped;
    std::vector<Problem> mNotes;
    int mChecked = 0;
};

template <class F> void AssetChecker::Collect(const std::filesystem::path& file, F&& check) {
    const int token = Log::AddSink([this, &file](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Warning) mProblems.push_back({file, text});
    });
    check();
    Log::RemoveSink(token);
}
