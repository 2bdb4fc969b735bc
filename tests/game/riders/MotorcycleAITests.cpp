/*
 * Checks how rival riders are built and how they behave: their motorcycle model, rider skin, pace,
 * lane changes, badge, emoji and tint. One fixture fills the static motorcycle table by hand, one
 * feeds catalog JSON through a resource layer held in memory, and one sets up a road and constants
 * so that rivals can be created and stepped frame by frame. The record of looks already used and
 * the random generator are global, so the tests that count distinct looks call BeginUniqueSpawn
 * before they draw.
 */
#include "game/riders/MotorcycleAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <typeindex>

#include "CombatRows.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/resources/ResourcePackLayer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/riders/AppearanceCatalog.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/Player.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldUtils.h"

namespace {

// The motorcycle table is static, so it is emptied before and after each test: the rows a test
// adds are the only ones it sees, and none is left for the next.
class MotorcycleRows : public ::testing::Test {
protected:
    MotorcycleRows() { MotorcycleTemplate::Dic().Clear(); }
    ~MotorcycleRows() override { MotorcycleTemplate::Dic().Clear(); }
    // Row i gets model number i and key 1001 + i, so AddRows(12) makes 1001 with m0 up to 1012
    // with m11.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            auto row = std::make_shared<MotorcycleTemplate>();
            row->prefabPath = "Entities/Motor/m" + std::to_string(i);
            row->key = std::to_string(1001 + i);  // the released keys first
            MotorcycleTemplate::Dic().TryAdd(row->key, row);
        }
    }
    World world;
};

// Keys 1001 to 1010 hold m0 to m9; these ten are drawn without repeats, and m10, under key 1011,
// must not appear. An eleventh draw still returns a row instead of failing, and BeginUniqueSpawn
// makes all ten available again.
TEST_F(MotorcycleRows, RivalsTakeDistinctModelsUntilTheFirstTenAreUsed) {
    AddRows(12);
    // The seed only makes a run repeatable; ten draws must give ten models whatever their order.
    Random::Global().Seed(11);
    MotorcycleAI::BeginUniqueSpawn();
    std::set<std::string> models;
    for (int i = 0; i < 10; ++i) {
        const auto row = MotorcycleAI::ResolveMotorcycle(nullptr);
        ASSERT_TRUE(row);
        models.insert(row->prefabPath);
    }
    EXPECT_EQ(models.size(), 10u);
    EXPECT_EQ(models.count(MotorcycleCatalog::ReleasedModelPath(7)), 1u) << "the catalog's models";
    EXPECT_EQ(models.count("Entities/Motor/m10"), 0u) << "only the released rows";
    EXPECT_TRUE(MotorcycleAI::ResolveMotorcycle(nullptr)) << "all taken: the start row";
    MotorcycleAI::BeginUniqueSpawn();
    models.clear();
    for (int i = 0; i < 10; ++i)
        models.insert(MotorcycleAI::ResolveMotorcycle(nullptr)->prefabPath);
    EXPECT_EQ(models.size(), 10u) << "a new level forgets the used models";
}

// ResolveMotorcycle must not write into the table's row when it gives a rival another look. The
// entry's key maps to 1001, so the copy takes that row's model and the legacy rider's skin, yet
// keeps the key and name of the entry it came from.
TEST_F(MotorcycleRows, AListEntryRidesAPrivateLookCopyAndTheCatalogNeedsEveryReleasedRow) {
    AddRows(3);
    // Position 2 is the third row, added under 1003 with model m2. Its fields are changed in
    // place, so a later write to this same object would show in the last checks on it.
    const auto shared = MotorcycleTemplate::Dic()[2];
    shared->key = "2003_mj";  // looks like "1001"
    shared->name = "@own";
    shared->playerSkin = "Entities/Player_9/other/player";
    auto rival = std::make_shared<AITemplate>();
    rival->motorList = {shared};
    MotorcycleAI::BeginUniqueSpawn();
    const auto copy = MotorcycleAI::ResolveMotorcycle(rival);
    ASSERT_NE(copy, shared);
    EXPECT_EQ(copy->prefabPath, "Entities/Motor/m0") << "the look of row 1001";
    EXPECT_EQ(copy->key, "2003_mj");
    EXPECT_EQ(copy->name, "@own");
    EXPECT_EQ(copy->playerSkin, LegacyMotorcycleRider::Skin) << "the legacy rider";
    EXPECT_EQ(shared->prefabPath, "Entities/Motor/m2") << "the shared row is untouched";
    EXPECT_EQ(shared->playerSkin, "Entities/Player_9/other/player");
    // With no list to choose from, the released rows are needed, and the table holds only 1001 to
    // 1003.
    EXPECT_THROW(MotorcycleAI::ResolveMotorcycle(nullptr), InvalidOperation);
}

// NewKey has an answer for each string tried, including an unknown series, a zero suffix and a
// suffix far too long for a 32-bit integer, so callers need no fallback for odd keys like these.
TEST(MotorcycleAIKeys, NewKeyMapsEveryKeyOntoAReleasedLook) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "1001"},         {"2017_mj", "1017"},   {"2003_mj", "1001"},
        {"2003_mj4", "1004"}, {"2003_mj12", "1002"}, {"2105", "1005"},
        {"2207_x", "1013"},   {"2212", "1020"},      {"2213_a", "1021"},
        {"2211", "1011"},     {"1016", "1012"},      {"9003", "1008"},
        {"9001", "1006"},     {"2003_mj0", "1001"},  {"2003_mj99999999999999", "1001"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(MotorcycleAI::NewKey(key), expected) << key;
    // The rest hash their UTF-16 code units, mod 10 at each step: "2214" (50, 50, 49, 52) and
    // "2200" (N = 0 falls through) end on 1 and 6.
    EXPECT_EQ(MotorcycleAI::NewKey("2214"), "1002");
    // The last digits of the units add up to those results: for "2214" they are 0, 0, 9 and 2, and
    // 11 mod 10 is 1; for "2200" they are 0, 0, 8 and 8, and 16 mod 10 is 6.
    EXPECT_EQ(MotorcycleAI::NewKey("2200"), "1013");
    // U+00E9 is one unit (233 -> 3); U+1F600 is two (0xD83D, 0xDE00 -> 7, then 9).
    EXPECT_EQ(MotorcycleAI::NewKey("\xC3\xA9"), "1004");
    // The key arrives as UTF-8, so its four bytes must become a surrogate pair before hashing:
    // 55357 ends in 7 and 56832 in 2, which gives 9. Hashing the bytes themselves would be a
    // different sum.
    EXPECT_EQ(MotorcycleAI::NewKey("\xF0\x9F\x98\x80"), "1010");
}

// UseNewBody hands out a look that nobody has taken since BeginUniqueSpawn, and falls back to the
// one the key prefers when all are gone. One source row serves for all the calls, since they
// differ only in which looks are used up.
TEST_F(MotorcycleRows, EighteenRivalsTakeEighteenLooksThenThePreferredOne) {
    for (std::string_view key : MotorcycleAI::VisualKeys) {
        auto row = std::make_shared<MotorcycleTemplate>();
        row->key = std::string(key);
        row->prefabPath = "Entities/Motor/look_" + row->key;
        MotorcycleTemplate::Dic().TryAdd(row->key, row);
    }
    auto source = std::make_shared<MotorcycleTemplate>();
    source->key = "2004";  // prefers "1004"
    Random::Global().Seed(3);
    MotorcycleAI::BeginUniqueSpawn();
    std::set<std::string> looks;
    for (size_t i = 0; i < MotorcycleAI::VisualKeys.size(); ++i)
        looks.insert(MotorcycleAI::UseNewBody(source)->prefabPath);
    EXPECT_EQ(looks.size(), 18u);
    EXPECT_EQ(MotorcycleAI::UseNewBody(source)->prefabPath, "Entities/Motor/look_1004") << "all taken";
    // With the record cleared, the preferred look is free again and is the first one handed out.
    MotorcycleAI::BeginUniqueSpawn();
    EXPECT_EQ(MotorcycleAI::UseNewBody(source)->prefabPath, "Entities/Motor/look_1004") << "a new level";
}

// Create gets neither a template row nor a map here and must still yield a body on the motor
// layer, at the requested place and upgrade level.
TEST_F(MotorcycleRows, StandInBodiesSitOnTheMotorLayer) {
    GameWorldUtils::RegisterLayerNames();
    MotorcycleHost* host =
        MotorcycleHost::Create(nullptr, 2, nullptr, "LT_tiretrace_01", true, Vec3(1, 0, 5));
    EXPECT_EQ(host->object().layer(), GameWorldUtils::Layer_Motor);
    ASSERT_NE(host->body(), nullptr);
    EXPECT_EQ(host->transform().position(), Vec3(1, 0, 5));
    EXPECT_EQ(host->upgradeLevel(), 2);
    host->Stop();
    EXPECT_FLOAT_EQ(host->body()->drag(), 1.0f);
    // Freezing twice and releasing once leaves the host free, so FreezeMatch sets a state and does
    // not count its calls.
    host->FreezeMatch(true);
    EXPECT_TRUE(host->isFrozen());
    host->FreezeMatch(true);  // unchanged: nothing
    host->FreezeMatch(false);
    EXPECT_FALSE(host->isFrozen());
}

/// Catalog texts served from memory ahead of the repository's assets.
class CatalogTexts final : public ResourcePackLayer {
public:
    // Answers only for the catalog's own path, requested as a TextAsset, and only once a text is
    // set; otherwise null lets the lookup go on to the other assets. Each answer is a new asset
    // made from the current text, so a test can change the text between loads.
    std::shared_ptr<Resource> Find(std::string_view path, std::type_index type) override {
        if (!text || path != AppearanceCatalog::sAssetPath || type != std::type_index(typeid(TextAsset)))
            return nullptr;
        return std::make_shared<TextAsset>(*text);
    }
    std::optional<std::string> text;
};

class Catalog : public ::testing::Test {
protected:
    // Resources owns the layer after the move, so the raw pointer is taken first; it is valid only
    // while that layer stays installed.
    Catalog() {
        auto layer = std::make_unique<CatalogTexts>();
        texts = layer.get();
        game.world.Service<Resources>().setPackLayer(std::move(layer));
    }
    // Loads the catalog from the given text and turns a failure into its message. Anything derived
    // from std::exception is caught, so a JSON syntax error would also come back as mere text; the
    // check for broken JSON therefore calls Get directly and tests the type.
    std::string Message(const std::string& text) {
        texts->text = text;
        try {
            AppearanceCatalog::Get();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    GameTestWorld game;
    CatalogTexts* texts = nullptr;
};

// The message tells which check stopped the load. The case with opening skins [1,1] and "a" twice
// in the pool breaks more than one rule and must report the structure, so that is checked before
// the pool's entries. A bare null is valid JSON and fails as structure too, not as a parse error.
TEST_F(Catalog, ValidatesInOrderAndCachesOnlyASuccess) {
    // A fragment spliced into several cases: four distinct skins that include a, b and c but not
    // z.
    const std::string pool = R"("npcSkins": ["a", "b", "c", "d"])";
    const std::pair<std::string, std::string> cases[] = {
        {"null", "Invalid appearance catalog"},
        {R"({"playerDefault": 3, "openingNpcSkins": ["a","b","c"], )" + pool + "}",
         "Invalid appearance catalog"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b"], )" + pool + "}",
         "Invalid appearance catalog"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], "npcSkins": []})",
         "Invalid appearance catalog"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], "npcSkins": "a"})",
         "Invalid appearance catalog"},
        {R"({"playerDefault": "p", "openingNpcSkins": [1,1], "npcSkins": ["a", "a"]})",
         "Invalid appearance catalog"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], "npcSkins": ["a","b","c","a"]})",
         "NPC skin pool contains duplicate or empty paths"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], "npcSkins": ["a","b","c",""]})",
         "NPC skin pool contains duplicate or empty paths"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], "npcSkins": ["a","b","c",7]})",
         "NPC skin pool contains duplicate or empty paths"},
        {R"({"playerDefault": "a", "openingNpcSkins": ["a","b","c"], )" + pool + "}",
         "Opening NPC skins must be distinct from each other and the player"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","a"], )" + pool + "}",
         "Opening NPC skins must be distinct from each other and the player"},
        {R"({"playerDefault": "p", "openingNpcSkins": ["a","b","z"], )" + pool + "}",
         "Opening NPC skins must be distinct from each other and the player"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(Message(text), message) << text;
    texts->text = "{ not json";
    EXPECT_THROW(AppearanceCatalog::Get(), nlohmann::json::parse_error);

    // The order matters from here on: a good text must load after all the failures, and then even
    // "null", which failed above, must no longer be looked at.
    texts->text = R"({"playerDefault": "p", "openingNpcSkins": ["a","b","c"], )" + pool + "}";
    EXPECT_EQ(AppearanceCatalog::Get().npcSkins->size(), 4u) << "a failed load is tried again";
    texts->text = "null";
    EXPECT_EQ(AppearanceCatalog::Get().playerDefault, "p") << "a success is kept";
    EXPECT_THROW(AppearanceCatalog::PlanNpcSkins(-1, false), std::out_of_range);
}

TEST_F(Catalog, PlansDistinctOpeningSkinsAndDrawsOnlyReadyOnes) {
    texts->text = "null";
    // The catalog cannot load from this text, so the negative count has to be rejected before the
    // catalog is read. This needs a catalog that is not cached yet.
    EXPECT_THROW(AppearanceCatalog::PlanNpcSkins(-1, false), std::out_of_range) << "before loading";
    EXPECT_EQ(Message("null"), "Invalid appearance catalog");
    texts->text = R"({"playerDefault": "p", "openingNpcSkins": ["a","b","Textures/Rider/rival_02"],
                      "npcSkins": ["a", "b", "Textures/Rider/rival_02", "Textures/Rider/none"]})";
    Random::Global().Seed(5);
    // An opening plan takes from zero up to as many rivals as there are opening skins, three here,
    // without repeating one. A fourth is refused below, although npcSkins lists four paths.
    for (int n = 0; n <= 3; ++n) {
        const auto plan = AppearanceCatalog::PlanNpcSkins(n, true);
        ASSERT_EQ(plan.size(), size_t(n));
        EXPECT_EQ(std::set<std::string>(plan.begin(), plan.end()).size(), size_t(n)) << "distinct";
    }
    try {
        AppearanceCatalog::PlanNpcSkins(4, true);
        ADD_FAILURE();
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Opening NPC count exceeds the distinct local skin pool");
    }
    // Nine skins from a pool of four cannot be distinct, so this also shows that the limit belongs
    // to the opening alone.
    EXPECT_EQ(AppearanceCatalog::PlanNpcSkins(9, false).size(), 9u) << "repeats outside the opening";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(AppearanceCatalog::RandomReadyNpcSkin(), "Textures/Rider/rival_02") << "the one that loads";
}

// The road is a box 1 m thick centred at y = -0.5, so its top lies at y = 0; it spans x from -10
// to 10 and z from -50 to 250. Rivals start at y = 0.1, just above it. The constants are in place
// before any rider is created and are removed in TearDown.
class Rivals : public ::testing::Test {
protected:
    void SetUp() override {
        GameWorldUtils::RegisterLayerNames();
        CombatRows::UseConstants();
        SceneObject* road = game.world.CreateObject("road");
        road->setLayer(GameWorldUtils::Layer_Road);
        road->transform().setPosition(Vec3(0, -0.5f, 100));
        road->AddComponent<BoxCollider>()->setSize(Vec3(20, 1, 300));
    }
    void TearDown() override { GameManager::setConfig(nullptr); }

    // A possibility of 100 makes the attack roll certain and 0 rules it out, so tests that want a
    // rival that only rides pass 0. The second argument is how many hits it must take before it
    // may strike back.
    std::shared_ptr<AITemplate> Row(int possibility = 100, int hurt = 0) {
        auto row = std::make_shared<AITemplate>();
        row->key = "2999";
        row->motorList = {MotorcycleTemplate::Tem("1001")};
        row->motorLevel = 1;
        row->weaponLevel = 1;
        row->attackPossibility = possibility;
        row->hurtToBeatBack = hurt;
        row->radarCastDistance = 10;
        row->pursuitDistance = 20;
        row->pursuitWidth = 3;
        row->speedScale = 1.5f;
        row->idlingScale = 0.5f;
        row->sprintScale = 2.0f;
        row->waitingDistance = 6;
        return row;
    }
    MotorcycleAI* Rival(const std::shared_ptr<AITemplate>& row, Vec3 at = Vec3(0, 0.1f, 0)) {
        return MotorcycleAI::Create(nullptr, row, at, "", weapon);
    }

    GameTestWorld game;
    std::shared_ptr<WeaponTemplate> weapon = CombatRows::Weapon(
        "Entities/Dress/Weapon_1/02/weapon_02", WeaponType::stick, CombatRows::Motion("Attack03", 0.1f));
};

// With certain rolls the result can be traced: at 100 with 3 hits needed, canAttack is false after
// hits 1 and 2 and true from hit 3 on, while at 0 it stays false through all four.
TEST_F(Rivals, BuildRidesAReadySkinAndRollsForRetaliationOnce) {
    MotorcycleAI* rival = Rival(Row());
    EXPECT_EQ(rival->groupID, 1);
    EXPECT_EQ(rival->player->weapon(), weapon);
    EXPECT_TRUE(std::string_view(rival->skinPath()).starts_with("Textures/Rider/rival_"))
        << rival->skinPath();
    ASSERT_NE(rival->bodyRenderer(), nullptr);
    EXPECT_NE(rival->templateRow, MotorcycleTemplate::Tem("1001")) << "its own copy";
    EXPECT_FLOAT_EQ(rival->transform().position().x, rival->targetX);

    struct Case {
        int possibility, hurt;
        bool atStart;
        int unlockedAfter;  // hits; -1 never
    };
    for (const Case& c : {Case{0, 0, false, -1}, Case{100, 0, true, 0}, Case{100, 3, false, 3}}) {
        MotorcycleAI* r = Rival(Row(c.possibility, c.hurt), Vec3(5, 0.1f, 20));
        // A dying rider takes no further hits, so its hit points must outlast the four below.
        r->HP = 1000;
        EXPECT_EQ(r->canAttack(), c.atStart) << c.possibility << "/" << c.hurt;
        for (int hit = 1; hit <= 4; ++hit) {
            r->BeAttacked(nullptr, r->transform().position(), 0);
            const bool expected = c.unlockedAfter >= 0 && hit >= c.unlockedAfter;
            EXPECT_EQ(r->canAttack(), expected) << c.possibility << "/" << c.hurt << " after " << hit;
        }
        // The next case is created on the same spot, so this rider has to be gone at once.
        game.world.DestroyImmediate(&r->object());
    }
}

// Within 20 m ahead or behind and 3 m to the side, the factor runs in a straight line from 1
// beside the player to idlingScale at the front and sprintScale at the back. Leading by 10 m gives
// 1 - 0.5 * 10 / 20 = 0.75; trailing by 10 m gives 1 + 1 * 10 / 20 = 1.5. At exactly 20 m or 3 m,
// or with an infinite player position, it is speedScale.
TEST_F(Rivals, HoldsItsPaceAroundThePlayersTopSpeed) {
    MotorcycleAI* rival = Rival(Row(0));
    rival->host =
        MotorcycleHost::Create(MotorcycleTemplate::Tem("1002"), 1, nullptr, "", false, Vec3(8, 0.1f, 0));
    MotorcycleHost* host = rival->host.Get();
    // The rival takes its top speed from the host's attribute row, so the reference is read there;
    // the live value is then tripled to tell the two apart.
    const float top = host->attribute->mcf_max_rpm;
    host->mcf_max_rpm = top * 3;  // a boost: not what the rival follows
    rival->Play();
    EXPECT_FLOAT_EQ(rival->waitingDistance(), 6.0f);
    struct Case {
        float dz, lateral, playerZ, factor;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{0, 0, 0, 1.0f}, Case{10, 0, 0, 0.75f}, Case{-10, 1, 0, 1.5f}, Case{19.99f, 0, 0, 0.50025f},
          Case{-19.99f, 0, 0, 1.9995f}, Case{20, 0, 0, 1.5f}, Case{0, 3, 0, 1.5f}, Case{0, 0, inf, 1.5f}}) {
        EXPECT_NEAR(rival->PaceFactor(c.dz, c.lateral, c.playerZ), c.factor, 1e-4f)
            << c.dz << " " << c.lateral << " " << c.playerZ;
    }
    game.Frames(1);
    EXPECT_TRUE(rival->drive);
    EXPECT_FLOAT_EQ(rival->mcf_max_rpm, top * 1.5f) << "8 m aside: outside the box";
    // This puts the player at x = 0, inside the 3 m width, with the rival leading by 7 m, which is
    // more than its waiting distance of 6.
    host->transform().setPosition(Vec3(0, 0.1f, rival->transform().position().z - 7));
    game.Frames(1);
    EXPECT_FALSE(rival->drive) << "7 m ahead waits";
    rival->host.Reset();
    game.Frames(1);
    EXPECT_FALSE(rival->drive) << "no host: the last drive stays";
}

TEST_F(Rivals, TheControllerSwervesToTheFreerSideAndComesBack) {
    MotorcycleAI* rival = Rival(Row(0));
    rival->Play();
    game.Frames(2);
    ASSERT_NE(rival->controller()->CurState(), nullptr);
    EXPECT_EQ(rival->controller()->CurState()->Name, "running");
    EXPECT_EQ(rival->forwardHitDistance(), MotorcycleAI::sNoHit) << "its own colliders never block";

    // Both obstacles are placed from the rival's current position, since it has already ridden two
    // frames. The car's near face is 6 - 0.5 = 5.5 m ahead and the wall's inner face 0.9 - 0.1 =
    // 0.8 m to the left, which leaves the right as the free side.
    SceneObject* car = game.world.CreateObject("car");
    car->setLayer(GameWorldUtils::Layer_Vehicle);
    car->transform().setPosition(rival->transform().position() + Vec3(0, 0.5f, 6));
    car->AddComponent<BoxCollider>()->setSize(Vec3(1, 1, 1));
    SceneObject* wall = game.world.CreateObject("wall");
    wall->setLayer(GameWorldUtils::Layer_Boundary);
    wall->transform().setPosition(rival->transform().position() + Vec3(-0.9f, 0.5f, 0));
    wall->AddComponent<BoxCollider>()->setSize(Vec3(0.2f, 1, 4));
    EXPECT_NEAR(rival->forwardHitDistance(), 5.5f, 0.05f) << "off the route: the hit's z less the rival's";
    EXPECT_NEAR(rival->leftHitDistance(), 0.8f, 0.05f);
    EXPECT_EQ(rival->rightHitDistance(), MotorcycleAI::sNoHit);
    game.Frames(2);
    EXPECT_EQ(rival->controller()->CurState()->Name, "turning");
    EXPECT_FALSE(rival->isTurnLeft());
    game.Frames(3);
    EXPECT_GT(rival->targetX, rival->transform().position().x) << "steering right";

    // Clear ahead again: back to keeping the lane.
    game.world.DestroyImmediate(car);
    // The wall still stands on the left, so a clear way ahead is enough to return to running.
    game.Frames(3);
    EXPECT_EQ(rival->controller()->CurState()->Name, "running");
}

TEST_F(Rivals, TheBadgeShowsThePlaceTheEmojiWaitsUnderTheMarkAndTheTintIsTheBodysOwn) {
    MotorcycleAI* rival = Rival(Row(0));
    ASSERT_NE(rival->rankRenderer(), nullptr);
    ASSERT_NE(rival->rankMaterial(), nullptr);
    struct Case {
        int rank;
        bool shown;
        Vec2 offset;
    };
    // The offsets follow a sheet of two columns 0.36 apart and rows of 0.125: the column is rank
    // mod 2 and the row is rank / 2. Rank 3 gives (0.36, -0.125) and rank 4 gives (0, -2 * 0.125).
    // Rank 0 hides the badge and leaves the offset alone, so its case expects the values of rank 5
    // and must come right after it.
    for (const Case& c :
         {Case{1, true, {0.36f, 0}}, Case{2, true, {0, -0.125f}}, Case{3, true, {0.36f, -0.125f}},
          Case{4, true, {0, -0.25f}}, Case{5, true, {0.36f, -0.25f}}, Case{0, false, {0.36f, -0.25f}}}) {
        rival->rank = c.rank;
        game.Frames(1);
        EXPECT_EQ(rival->rankRenderer()->object().activeSelf(), c.shown) << c.rank;
        const Vec2 offset = rival->rankMaterial()->GetTextureOffset("_MainTex");
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f) << c.rank;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << c.rank;
    }
    // Six frames have passed by now, one for each case, and the height must be settled within its
    // two limits.
    const float badgeY = rival->rankRenderer()->transform().localPosition().y;
    EXPECT_GE(badgeY, MotorcycleAI::RankMinHeight);
    EXPECT_LE(badgeY, MotorcycleAI::RankMaxHeight);
    EXPECT_FALSE(rival->rankHeightPending()) << "lifted over the rider";

    rival->ShowEmoji(true);
    ASSERT_NE(rival->emoji(), nullptr);
    ASSERT_NE(rival->emojiMaterial(), nullptr);
    EXPECT_LE(rival->emojiMaterial()->GetTextureOffset("_MainTex").y, -0.5f) << "the happy rows";
    // The emoji is at full size half a second in; 1.5 s after it was shown it must have shrunk to
    // nothing.
    game.Seconds(0.5);
    EXPECT_NEAR(rival->emoji()->localScale().x, 1.0f, 1e-3f);
    game.Seconds(1.0);
    EXPECT_NEAR(rival->emoji()->localScale().x, 0.0f, 1e-3f) << "gone after a second";

    // With a second rival present, a tint written into a material that both share would show on
    // this one too.
    MotorcycleAI* other = Rival(Row(0), Vec3(4, 0.1f, 0));
    rival->MarkRevenged();
    ASSERT_NE(rival->revengeMark(), nullptr);
    // Keeping this material lets the last check prove that the same one loses its tint, and not
    // that a fresh one took its place.
    const auto own = rival->bodyRenderer()->sharedMaterial();
    EXPECT_EQ(own->color(), Color(0.63f, 0.5f, 0.0f, 0.85f));
    EXPECT_EQ(other->bodyRenderer()->sharedMaterial()->color(), Color(1.0f, 1.0f, 0.0f, 0.0f))
        << "another rider keeps the material's own no-tint";
    rival->ShowEmoji(false);
    EXPECT_NEAR(rival->emoji()->localScale().x, 0.0f, 1e-3f) << "no emoji under the mark";
    rival->UnmarkRevenged();
    game.Frames(1);
    EXPECT_EQ(rival->revengeMark(), nullptr);
    EXPECT_EQ(own->color(), Color(1.0f, 1.0f, 0.0f, 0.0f)) << "no tint";
}

}  // namespace

TEST_F(Rivals, TheShippedSeriesKeysRideTheirEarlyLookAndStayOutOfTheShop) {
    // Rows kept only for rivals: "20NN_mj…" and "21NN" keys name the early model they look like.
    std::vector<std::shared_ptr<MotorcycleTemplate>> series;
    // Gathers from the shipped rival table the motorcycles whose key is not visible in the catalog
    // and begins with 20 or 21. One listed by several rivals is gathered several times, which
    // merely repeats its checks.
    for (const auto& rival : AITemplate::Lis())
        for (const auto& motor : rival->motorList) {
            ASSERT_NE(motor, nullptr) << "rival " << rival->key << " lists a missing motorcycle";
            if (!MotorcycleCatalog::IsVisibleKey(motor->key) && motor->key.size() >= 4 &&
                (motor->key.starts_with("20") || motor->key.starts_with("21")))
                series.push_back(motor);
        }
    // If either kind were absent, the loop below would pass without having tested it.
    ASSERT_TRUE(
        std::ranges::any_of(series, [](const auto& m) { return m->key.find("_mj") != std::string::npos; }));
    ASSERT_TRUE(std::ranges::any_of(series, [](const auto& m) { return m->key.starts_with("21"); }));

    const auto shop = MotorcycleCatalog::CreateVisibleTemplates();
    for (const auto& motor : series) {
        SCOPED_TRACE(motor->key);
        const auto look = MotorcycleTemplate::Tem(MotorcycleAI::NewKey(motor->key));
        ASSERT_NE(look, nullptr);
        auto row = Row();
        row->motorList = {motor};
        // Looks are handed out without repeats, so the record is cleared for each motorcycle;
        // otherwise a look taken in an earlier pass would push this rival to another model.
        MotorcycleAI::BeginUniqueSpawn();
        MotorcycleAI* rival = Rival(row);
        ASSERT_NE(rival, nullptr);
        // The rival's row is a blend: the key stays that of its own entry, while model path and
        // vehicle type come from the look.
        EXPECT_EQ(rival->templateRow->key, motor->key) << "its own attributes";
        EXPECT_EQ(rival->templateRow->prefabPath, look->prefabPath) << "the early model's look";
        EXPECT_EQ(rival->templateRow->type, look->type);
        EXPECT_TRUE(std::ranges::none_of(shop, [&](const auto& m) { return m->key == motor->key; }))
            << "never sold";
    }
}
