/*
 * Checks how resource paths are normalised and how Resources loads, caches, counts and drops what
 * they name. The fixture gives each of its tests a new World whose Resources service reads from a
 * fixture folder, so no cache entry passes from one test to the next. Failed loads are seen in two
 * ways: an empty result and the text caught by LogCapture.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"
#include "support/LogCapture.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : resources(world.Service<Resources>()) {
        resources.setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
    }
    // Declared before the reference: members are built in this order, and resources is bound to a
    // service of this world.
    World world;
    Resources& resources;
};

TEST(ResourcePathTest, NormalisesAndRefuses) {
    struct Case {
        const char* path;
        const char* expected;  // null: refused
    };
    // Backslashes count as slashes, and empty or "." parts drop out. A ".." is refused even where
    // it would stay inside the root, as in "Maps/..", and so is a path with nothing left, such as
    // "./".
    const Case cases[] = {
        {"UI/Panel", "UI/Panel"},
        {"UI\\Prefabs\\tips", "UI/Prefabs/tips"},
        {"./UI//Panel/", "UI/Panel"},
        {"Levels/./theme30", "Levels/theme30"},
        {"Maps/Level_1", "Maps/Level_1"},
        {"Maps/Level_1/", "Maps/Level_1"},
        {"Maps/.", "Maps"},
        {"Maps/..", nullptr},
        {"../secret", nullptr},
        {"UI/../../secret", nullptr},
        {"..\\secret", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"C:/Windows", nullptr},
        {"", nullptr},
        {"./", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        const auto got = ResourcePath::Normalize(c.path, &why);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << why;
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value());
            // A refusal has to give its reason, since the warning for a refused load quotes one.
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST_F(ResourcesTest, LoadsTypedResourcesSharedFromTheCache) {
    const auto text = resources.Load<TextAsset>("Text/Hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello\n");
    EXPECT_EQ(text->path(), "Text/Hello");
    EXPECT_EQ(text->name(), "Hello");

    // Written with a backslash here and with a slash below; both must reach the same cache entry.
    const auto data = resources.Load<DataAsset>("Data\\Config");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data().at("speed"), 3);
    EXPECT_EQ(data.get(), resources.Load<DataAsset>("Data/Config").get())
        << "one shared object per path and type";

    // A JSON file read as text is its own resource, not the data asset.
    const auto asText = resources.Load<TextAsset>("Data/Config");
    ASSERT_TRUE(asText);
    EXPECT_NE(asText->text().find("\"speed\""), std::string::npos);

    // "Any" finds the file and hands out whatever its loader made.
    EXPECT_TRUE(std::dynamic_pointer_cast<TextAsset>(resources.Load<Resource>("Text/Hello")));
}

TEST_F(ResourcesTest, CountsEveryLoadAskedByPath) {
    LogCapture log;
    // The result is dropped on purpose: the counter follows the requests, not what is held or
    // found.
    resources.Load<TextAsset>("Text/Hello");
    resources.Load<TextAsset>("Text\\Hello");   // cached, still asked
    resources.Load<TextAsset>("Text/Nothing");  // missing, still asked
    EXPECT_EQ(resources.loadsAsked("Text/Hello"), 2u);
    EXPECT_EQ(resources.loadsAsked("./Text//Hello"), 2u) << "the path is normalised as a load's is";
    EXPECT_EQ(resources.loadsAsked("Text/Nothing"), 1u);
    EXPECT_EQ(resources.loadsAsked("Data/Config"), 0u);
    // Without a path it gives the sum over all paths: two for Hello and one for the missing file.
    EXPECT_EQ(resources.loadsAsked(), 3u);
}

TEST_F(ResourcesTest, MissingOrRefusedGivesNoneAndOneWarning) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // The last case shows that resources are named without their extension: "Text/Hello" loads,
    // "Text/Hello.txt" finds nothing.
    const Case cases[] = {
        {"Text/Nope", "no TextAsset at \"Text/Nope\""},
        {"../Scenes/Menu", "refused: leaves the asset root"},
        {"/etc/hostname", "refused: absolute path"},
        {"Text/Hello.txt", "no TextAsset at \"Text/Hello.txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(resources.Load<TextAsset>(c.path));
        // The same miss again. It still gives none but must add no second warning, so code that
        // asks every frame doesn't flood the log.
        EXPECT_FALSE(resources.Load<TextAsset>(c.path));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("[Resources]"));
        EXPECT_TRUE(log.Contains(c.fragment));
    }
}

TEST_F(ResourcesTest, UnreadableDataAssetWarnsWithItsPath) {
    LogCapture log;
    EXPECT_FALSE(resources.Load<DataAsset>("Data/Broken"));
    EXPECT_TRUE(log.Contains("\"Data/Broken\" (DataAsset): not valid JSON"));
    // The same file is still fine as text.
    EXPECT_TRUE(resources.Load<TextAsset>("Data/Broken"));
}

TEST_F(ResourcesTest, AsyncLoadFinishesOnTheNextFrame) {
    auto request = resources.LoadAsync<DataAsset>("Data/Config");
    // A missing asset doesn't stall the request: it finishes like the other one but with no asset,
    // so callers must check asset() as well as IsDone().
    auto missing = resources.LoadAsync<DataAsset>("Data/Nope");
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.progress(), 0.0f);
    EXPECT_FALSE(request.asset());
    // Requests finish inside a frame. Until one runs, even a file that is there reports progress 0
    // and no asset.
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.progress(), 1.0f);
    ASSERT_TRUE(request.asset());
    EXPECT_EQ(request.asset()->data().at("speed"), 3);
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.asset());
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatSomebodyHolds) {
    auto held = resources.Load<TextAsset>("Text/Hello");
    // Nobody keeps this one, so only the cache holds it and UnloadUnused drops it, taking the
    // count from 2 to 1.
    resources.Load<DataAsset>("Data/Config");
    EXPECT_EQ(resources.cachedCount(), 2u);
    resources.UnloadUnused();
    EXPECT_EQ(resources.cachedCount(), 1u);
    // The same pointer shows that the entry stayed in the cache and wasn't read from the file
    // again.
    EXPECT_EQ(resources.Load<TextAsset>("Text/Hello").get(), held.get());
}

TEST_F(ResourcesTest, PackLayerIsAskedFirst) {
    class OnePack final : public ResourcePackLayer {
    public:
        std::shared_ptr<Resource> Find(std::string_view path, std::type_index type) override {
            // Answers for one path and one type. Null passes the request on to the asset folder,
            // which is how Data/Config still loads below.
            if (path == "Text/Hello" && type == std::type_index(typeid(TextAsset)))
                return std::make_shared<TextAsset>("from the pack");
            return nullptr;
        }
    };
    EXPECT_EQ(resources.Load<TextAsset>("Text/Hello")->text(), "hello\n")
        << "the empty layer answers nothing";
    // Set after Text/Hello has already been loaded from the folder; the next load must give the
    // pack's text and not the earlier one.
    resources.setPackLayer(std::make_unique<OnePack>());
    EXPECT_EQ(resources.Load<TextAsset>("Text/Hello")->text(), "from the pack");
    EXPECT_EQ(resources.Load<DataAsset>("Data/Config")->data().at("speed"), 3);
}

TEST_F(ResourcesTest, AssetRootCanMove) {
    resources.setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/does-not-exist");
    // Starts after the move, so the single warning it counts comes from the load and not from
    // setting the root.
    LogCapture log;
    EXPECT_FALSE(resources.Load<TextAsset>("Text/Hello"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
