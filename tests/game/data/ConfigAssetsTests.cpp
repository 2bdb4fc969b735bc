/*
 * Loads the shipped table texts through the game's own parser and checks content across tables:
 * that references resolve, that lists have the expected sizes, and that the enum kinds occur. The
 * fixture installs a file reader as text source, picks a language through the conversion hook and
 * then resets the tables; lookups in the tests parse the rows and link them. The source and the
 * hook are static state on ConfigManager, so teardown removes both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/LogCapture.h"

// The shipped tables, read as the game reads them. The table checker proves they
// are well formed; these tests hold the content that later code paths rely on.
namespace {
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Maps a resource name to a file in the source tree, for example HatTemplate to
        // assets/Resources/HatTemplate.txt. An absent file gives nullopt, which the loader treats
        // as a table without text. Binary mode passes line ends on unchanged, so the parser meets
        // the bytes as shipped.
        ConfigManager::SetTextSource([](const std::string& name) -> std::optional<std::string> {
            std::ifstream in(std::string(MOTOBRAWL_SOURCE_DIR) + "/assets/Resources/" + name + ".txt",
                             std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        });
        UseLanguage("chinese");
    }
    // Without this, the file reader and the fixed language would stay in place for later tests in
    // the same process.
    void TearDown() override {
        ConfigManager::SetTextSource(nullptr);
        ConfigManager::onLanguageConvert.Clear();
    }
    // Makes the hook answer with one fixed language, whatever the system reports, and reloads. The
    // hook has to be installed before Reset(), which chooses the language variants of the texts.
    // Clearing first leaves one answer in force, and the lambda owns a copy of the name because it
    // outlives this call.
    static void UseLanguage(const std::string& language) {
        ConfigManager::onLanguageConvert.Clear();
        ConfigManager::onLanguageConvert.Add([language](const std::string&) { return language; });
        ConfigManager::Reset();
    }
    // An unknown key in a reference list is kept as a null entry, so a non-empty list alone proves
    // little. An empty list has to be refused separately, since none_of would accept it.
    template <class T> static bool AllPresent(const std::vector<std::shared_ptr<T>>& list) {
        return !list.empty() && std::ranges::none_of(list, [](const auto& r) { return r == nullptr; });
    }

    World mWorld;
};
}  // namespace

TEST_F(ShippedTables, EveryMainRowReachesCompleteData) {
    // Starts before the first lookup of the test, because rows are parsed on lookup and parse
    // warnings must land in this capture.
    LogCapture log;
    for (const char* key : {"1001", "1005", "1008"}) {
        SCOPED_TRACE(key);
        const auto main = MainTemplate::Tem(key);
        // ASSERT rather than EXPECT: the lines below dereference these pointers, so the test has
        // to end here on null.
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->constant, nullptr);
        ASSERT_NE(main->themes, nullptr);
        ASSERT_NE(main->activityChallenge, nullptr);
        EXPECT_TRUE(AllPresent(main->Shop_WeaponList));
        EXPECT_TRUE(AllPresent(main->Shop_MotorcycleList));
        EXPECT_TRUE(AllPresent(main->TrialWeaponList));
        std::set<std::string> trial;
        for (const auto& w : main->TrialWeaponList) {
            EXPECT_TRUE(trial.insert(w->key).second) << "try-out weapon listed twice: " << w->key;
            // Compares shared pointers, not keys: both lists must point to the same row object.
            EXPECT_TRUE(std::ranges::count(main->Shop_WeaponList, w))
                << "try-out weapon not in the shop: " << w->key;
        }
        const auto& lists = *main->themes;
        for (const auto* ring : {&lists.iOS_inlandList, &lists.iOS_overseaList, &lists.Android_inlandList,
                                 &lists.Android_overseaList})
            EXPECT_TRUE(AllPresent(*ring));
    }
    // The catalog's overrides of the older motorcycles run only for keys the default row lists.
    std::set<std::string> shop;
    for (const auto& m : MainTemplate::Tem("1001")->Shop_MotorcycleList)
        shop.insert(m->key);
    for (const char* older : {"1011", "1012", "1013", "1017", "1020"})
        EXPECT_TRUE(shop.count(older)) << older;
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ShippedTables, ThemesRingAndChallengeHaveTheirLevels) {
    const auto ring = ThemeListTemplate::Lis().front()->Android_inlandList;
    ASSERT_GE(ring.size(), 3u) << "the ring must wrap";
    // Sets drop repeats, so a set as large as the ring means that no two themes share a fog colour
    // or a skybox. For the bool set, size 2 means that both values occur.
    std::set<std::tuple<int, int, int>> fogs;
    std::set<std::string> skyboxes;
    std::set<bool> stamping;
    for (const auto& theme : ring) {
        SCOPED_TRACE(theme->key);
        EXPECT_GE(theme->levelList.size(), 2u);
        EXPECT_TRUE(AllPresent(theme->levelList));
        fogs.insert({theme->fogR, theme->fogG, theme->fogB});
        skyboxes.insert(theme->skybox);
        stamping.insert(theme->enableStamp);
    }
    EXPECT_EQ(fogs.size(), ring.size());
    EXPECT_EQ(skyboxes.size(), ring.size());
    EXPECT_EQ(stamping.size(), 2u) << "stamping on in one theme and off in another";

    const auto challenge = MainTemplate::Tem("1001")->activityChallenge;
    ASSERT_NE(challenge->theme, nullptr);
    EXPECT_EQ(challenge->theme->levelList.size(), 9u);
    // Stops the test on a wrong size, because entry 8 is read below; nine rewards stand beside
    // nine levels.
    ASSERT_EQ(challenge->rewardsList.size(), 9u);
    EXPECT_TRUE(AllPresent(challenge->rewardsList));
    EXPECT_NE(challenge->rewardsList[8]->motor, nullptr) << "the grand prize";
}

TEST_F(ShippedTables, LevelsCoverEveryKind) {
    // Quantity serves as the number of kinds: each row adds its value to a set, and the set must
    // reach that size.
    std::set<LevelType> types;
    std::set<RecommendType> offers;
    bool tipsEmpty = false, tipsSet = false;
    for (const auto& level : LevelTemplate::Lis()) {
        SCOPED_TRACE(level->key);
        types.insert(level->type);
        offers.insert(level->recommend);
        (level->tips.empty() ? tipsEmpty : tipsSet) = true;
        EXPECT_GE(level->urgentTaskList.size(), 1u);
        EXPECT_LE(level->urgentTaskList.size(), 2u);
        EXPECT_EQ(level->resPath, "Maps/Level_" + level->key);
        EXPECT_FALSE(level->curvedMap.empty());
        if (level->type == LevelType::boss) {
            EXPECT_TRUE(AllPresent(level->bossList));
        }
    }
    EXPECT_EQ(types.size(), size_t(LevelType::Quantity));
    EXPECT_EQ(offers.size(), size_t(RecommendType::Quantity));
    EXPECT_TRUE(tipsEmpty && tipsSet);

    std::set<BossType> bosses;
    for (const auto& boss : BossTemplate::Lis()) {
        bosses.insert(boss->type);
        EXPECT_GE(boss->attributeList.size(), 2u) << boss->key;
    }
    EXPECT_EQ(bosses.size(), size_t(BossType::Quantity));
    EXPECT_GE(QualityTemplate::Lis().size(), 3u);
}

TEST_F(ShippedTables, MotorcyclesAndWeaponsCoverEveryKind) {
    std::set<VehicleType> vehicles;
    std::set<MotorCapacity> capacities;
    for (const auto& moto : MotorcycleTemplate::Lis()) {
        vehicles.insert(moto->type);
        capacities.insert(moto->capacity);
        EXPECT_GE(moto->attributeList.size(), 2u) << moto->key;
        EXPECT_TRUE(AllPresent(moto->attributeList)) << moto->key;
    }
    EXPECT_EQ(vehicles.size(), size_t(VehicleType::Quantity));
    EXPECT_EQ(capacities.size(), size_t(MotorCapacity::Quantity));

    std::set<WeaponType> weaponTypes;
    for (const auto& weapon : WeaponTemplate::Lis()) {
        weaponTypes.insert(weapon->type);
        EXPECT_TRUE(AllPresent(weapon->attributeList)) << weapon->key;
        EXPECT_TRUE(AllPresent(weapon->motionList)) << weapon->key;
    }
    EXPECT_EQ(weaponTypes.size(), size_t(WeaponType::Quantity));
    // Looks for a motion that has a sibling row whose key adds _1; one such pair is enough.
    EXPECT_TRUE(std::ranges::any_of(WeaponMotionTemplate::Lis(), [](const auto& m) {
        return WeaponMotionTemplate::Tem(m->key + "_1") != nullptr;
    }));

    // Models the catalog leaves alone must sit on weapons the game can actually hand out.
    std::set<std::string> handedOut;
    for (const auto& w : MainTemplate::Tem("1001")->Shop_WeaponList)
        handedOut.insert(w->prefabPath);
    for (const auto& ai : AITemplate::Lis())
        for (const auto& w : ai->weaponList)
            handedOut.insert(w->prefabPath);
    for (const char* path :
         {"Entities/Dress/Weapon_1/01/weapon_01", "Entities/Dress/Weapon_1/14/weapon_14",
          "Entities/Dress/Weapon_1/15/weapon_15", "Entities/Dress/Weapon_1/16/weapon_16",
          "Entities/Dress/Weapon_1/22/weapon_22", "Entities/Dress/Weapon_1/28/weapon_28_mooncake"})
        EXPECT_TRUE(handedOut.count(path)) << path;
}

TEST_F(ShippedTables, RewardsTasksAndSoundsHaveTheirMix) {
    const auto days = SigninTemplate::Lis();
    ASSERT_EQ(days.size(), 7u);
    // pred has to hold for a single day as a whole: in the coin check the amount and the icon must
    // be on the same row.
    const auto has = [&](auto pred) { return std::ranges::any_of(days, pred); };
    EXPECT_TRUE(has([](const auto& d) { return d->weaponReward != nullptr; }));
    EXPECT_TRUE(has([](const auto& d) { return d->motorReward != nullptr; }));
    EXPECT_TRUE(has([](const auto& d) { return d->coinRewardCount > 0 && !d->icon.empty(); }));
    EXPECT_TRUE(has([](const auto& d) { return d->gemRewardCount > 0 && !d->icon.empty(); }));

    const auto tasks = TaskTemplate::Lis();
    EXPECT_GE(tasks.size(), 9u);
    // With 9 or 12 tasks each group of three is full; 10 would leave one task over.
    EXPECT_EQ(tasks.size() % 3, 0u) << "tasks are dealt three at a time";
    std::set<TaskType> taskTypes;
    for (const auto& t : tasks) {
        taskTypes.insert(t->type);
        EXPECT_GT(t->value, 0) << t->key;
    }
    EXPECT_EQ(taskTypes.size(), size_t(TaskType::Quantity));
    std::set<UrgentTaskType> urgentTypes;
    for (const auto& u : UrgentTaskTemplate::Lis())
        urgentTypes.insert(u->type);
    EXPECT_EQ(urgentTypes.size(), size_t(UrgentTaskType::Quantity));
    EXPECT_EQ(CombKillTemplate::Lis().size(), 5u);

    EXPECT_TRUE(SoundTemplate::Tem("1027")->IsLoop);
    EXPECT_TRUE(SoundTemplate::Tem("1029")->IsLoop);
    EXPECT_TRUE(std::ranges::any_of(SoundTemplate::Lis(), [](const auto& s) { return s->Delay > 0; }));
}

TEST_F(ShippedTables, FormattedTextsKeepTheirPlaceholdersInEveryLanguage) {
    // Keys whose readers pass one argument; "@6002" is followed by a time the reader appends itself.
    std::vector<std::string> oneArgument = {"@2014",  "@2022",  "@3005",  "@5002",  "@7027",
                                            "@8004",  "@8005",  "@13008", "@23004", "@26023",
                                            "@26025", "@26026", "@26028", "@26031", "@30007"};
    // description holds a key into the string table, not the text itself, so the keys gathered
    // here under Chinese stay usable after the language changes.
    for (const auto& t : TaskTemplate::Lis())
        oneArgument.push_back(t->description);
    for (const auto& u : UrgentTaskTemplate::Lis())
        oneArgument.push_back(u->description);
    // Names are in lower case because the hook's answer is used as given; Chinese with a capital
    // would select the default table.
    for (const char* language : {"english", "arabic", "chinese", "chinesetraditional", "farsi", "french",
                                 "german", "japanese", "korean", "portuguese", "russian"}) {
        SCOPED_TRACE(language);
        // Reloads the tables, so rows must be looked up again inside the loop; a row fetched
        // earlier would still hold the former language.
        UseLanguage(language);
        for (const std::string& key : oneArgument) {
            const auto row = StringTemplate::Tem(key);
            ASSERT_NE(row, nullptr) << key;
            // The placeholder must survive translation, or the value has no place in the text; a
            // {1} would have no argument to fill it.
            EXPECT_NE(row->text.find("{0}"), std::string::npos) << key;
            EXPECT_EQ(row->text.find("{1}"), std::string::npos) << key;
        }
        EXPECT_EQ(StringTemplate::Tem("@6002")->text.find('{'), std::string::npos);
        EXPECT_NE(StringTemplate::Tem("@13008")->text.find('\n'), std::string::npos)
            << "the level label and the victory title are split at the line break";
    }
}
