#pragma once
#include <filesystem>
#include <string>
#include <vector>

class World;

/// Loads every asset under an asset root the way the game would, without waking
/// anything (no component callback runs), and collects each warning with the file
/// it came from: unreadable files, bad JSON, unknown components and fields, broken
/// node references, nested templates that don't load, scenes missing from the build,
/// interface sprites the code names that no atlas or loose texture has.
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

    /// The component types assets may name: each area and game folder adds its
    /// registration call here.
    static void RegisterComponents(World& world);

private:
    void CheckResources(World& world);
    void CheckScenes(World& world);
    /// Every sprite name the interface code asks for resolves (roots that carry the interface).
    void CheckInterfaceSprites(World& world);
    /// Runs `check`, filing every warning or error it logs under `file`.
    template <class F> void Collect(const std::filesystem::path& file, F&& check);

    std::filesystem::path mRoot;
    std::vector<Problem> mProblems;
    std::vector<std::filesystem::path> mSkipped;
    int mChecked = 0;
};
