/*
 * Feeds small table texts to the parser and checks the rows, warnings and read counts that come
 * out. Texts go into mTexts before the first lookup, which loads all texts and parses the table
 * asked for; Reset() is needed to pick up a later change. In the texts, %^% separates fields and
 * %-% followed by a line break ends a record. The text source, language hook and language override
 * are static, so the fixture clears them around the tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "engine/core/SystemLanguage.h"
#include "engine/core/World.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "support/LogCapture.h"

namespace {
// A fresh world resets every table; the fixture feeds table texts by resource name.
class ConfigTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts the request before looking the text up, so mReads also records names that have no
        // text. Such a name gives nullopt, as for a table that doesn't exist.
        ConfigManager::SetTextSource([this](const std::string& name) -> std::optional<std::string> {
            ++mReads[name];
            const auto it = mTexts.find(name);
            if (it == mTexts.end()) return std::nullopt;
            return it->second;
        });
        ConfigManager::onLanguageConvert.Clear();
    }
    void TearDown() override {
        // The source lambda captures this, so it has to go before the fixture is destroyed.
        ConfigManager::SetTextSource(nullptr);
        SystemLanguage::SetOverride(std::nullopt);
    }

    World mWorld;
    std::map<std::string, std::string> mTexts;
    std::map<std::string, int> mReads;
};
}  // namespace

TEST_F(ConfigTables, LineEndsAndTrailingSeparatorsDoNotChangeTheRows) {
    mTexts["HatTemplate"] = "h1%^%hat/a%-%\r\nh2%^%hat/b%-%\r\n\r\n";
    const auto crlf = HatTemplate::Lis();
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[1]->prefabPath, "hat/b");
    EXPECT_EQ(ConfigManager::Normalise("h1%^%hat/a%-%\r\nh2%^%hat/b%-%\r\n\r\n"),
              ConfigManager::Normalise("h1%^%hat/a%-%\nh2%^%hat/b"));
}

TEST_F(ConfigTables, FieldsKeepBreaksAndBlankLinesGlueToTheNextKey) {
    // A %-% ends a record only with a line break behind it, so the two in the last row are plain
    // text. The first record's end uses up one line break; the second one is left over in front of
    // @2.
    mTexts["StringTemplate"] = "@1%^%two\nlines%-%\n\n@2%^%a %-% b%-%x";
    SystemLanguage::SetOverride("English");
    const auto rows = StringTemplate::Lis();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(StringTemplate::Tem("@1")->text, "two\nlines");
    EXPECT_EQ(StringTemplate::Tem("@2"), nullptr);
    ASSERT_NE(StringTemplate::Tem("\n@2"), nullptr) << "the blank line became part of the key";
    EXPECT_EQ(StringTemplate::Tem("\n@2")->text, "a %-% b%-%x");
}

TEST_F(ConfigTables, ConversionsByKind) {
    // key, type, recommend, gemReward, tips, urgentTask, curvedMap, resPath, ai, boss
    struct Case {
        const char* why;
        const char* type;
        const char* recommend;
        const char* gem;
        LevelType expectType;
        RecommendType expectRecommend;
        int expectGem;
    };
    // Enum names are matched exactly after trimming; joined names combine their bits, so
    // boss,normal gives 3. A gem cell that isn't a whole int gives 0: 1.5 has a fraction and
    // 2147483648 is one above the int maximum.
    const Case cases[] = {
        {"plain values", "boss", "weapon", "12", LevelType::boss, RecommendType::weapon, 12},
        {"blanks and a plus sign", " normal ", "motor", " +7 ", LevelType::normal, RecommendType::motor, 7},
        {"a number is taken as it stands", "5", "1", "1.5", LevelType(5), RecommendType::motor, 0},
        {"letter case matters", "Boss", "", "", LevelType::None, RecommendType::None, 0},
        {"names joined by commas are or-ed", "boss,normal", "x", "2147483648", LevelType(3),
         RecommendType::None, 0},
    };
    std::string text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Nine separators make ten fields, the last six of them empty.
        text += "L" + std::to_string(i) + "%^%" + c.type + "%^%" + c.recommend + "%^%" + c.gem +
                "%^%%^%%^%%^%%^%%^%%-%\n";
    }
    mTexts["LevelTemplate"] = text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        const auto row = LevelTemplate::Tem("L" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, cases[i].expectType);
        EXPECT_EQ(row->recommend, cases[i].expectRecommend);
        EXPECT_EQ(row->gemReward, cases[i].expectGem);
        // An empty cell gives an empty list, not a list with one null.
        EXPECT_TRUE(row->urgentTaskList.empty());
        EXPECT_EQ(row->urgentTask, nullptr);
    }
}

TEST_F(ConfigTables, BoolsAndFloats) {
    // QualityTemplate has no bools; ThemeTemplate does (field 3) and needs ten fields.
    mTexts["ThemeTemplate"] = "t1%^%n%^%sky%^% TRUE %^%fx%^%1%^%2%^%3%^%ic%^%%-%\n"
                              "t2%^%n%^%sky%^%1%^%fx%^%1%^%2%^%3%^%ic%^%%-%\n"
                              "short%^%n%^%sky";
    // The cell is trimmed and compared without regard to case, so TRUE between blanks counts as
    // true.
    EXPECT_TRUE(ThemeTemplate::Tem("t1")->enableStamp);
    EXPECT_FALSE(ThemeTemplate::Tem("t2")->enableStamp) << "\"1\" is not true";
    EXPECT_EQ(ThemeTemplate::Tem("short"), nullptr) << "records under ten fields are dropped";
}

TEST_F(ConfigTables, FloatCellsAreDecimalNumbersOnly) {
    struct Case {
        const char* why;
        const char* cell;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Commas are dropped as group marks: -1,234.5e-1 reads as -1234.5 times 0.1, which is -123.45.
    // The words for infinity give 0, yet 1e999 overflows a float to infinity, so only a written
    // decimal yields that value here.
    const Case cases[] = {
        {"point and blanks", " 0.25 ", 0.25f},
        {"sign, groups and exponent", "-1,234.5e-1", -123.45f},
        {"NaN is no number", "NaN", 0.0f},
        {"nor in another case or with a sign", "-nan", 0.0f},
        {"Infinity is no number", "Infinity", 0.0f},
        {"nor signed, in any case", " -INFINITY ", 0.0f},
        {"a decimal beyond the range is kept as infinity", "1e999", inf},
        {"junk", "fast", 0.0f},
        {"empty", "", 0.0f},
    };
    std::string text;
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "m" + std::to_string(i) + "%^%false%^%false%^%" + cases[i].cell + "%-%\n";
    mTexts["WeaponMotionTemplate"] = text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        const auto row = WeaponMotionTemplate::Tem("m" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->attackTriggerDelay, cases[i].expected);
    }
}

TEST_F(ConfigTables, AFloodOfOneUnknownKeyWarnsOncePerColumnAndKey) {
    LogCapture capture;
    mTexts["UrgentTaskTemplate"] = "u1%^%ic%^%@1%^%5%^%jump%^%3";
    std::string flood;
    // 20000 unknown entries plus u1 and yy give 20002 places, with u1 at index 20000.
    for (int i = 0; i < 20000; ++i)
        flood += "zz,";
    // zz appears in three places: many times under urgentTask in row L, once under ai in row L,
    // and again under urgentTask in row M. The last adds no line, because a warning is tied to the
    // column and key, not to the row.
    mTexts["LevelTemplate"] = "L%^%normal%^%empty%^%0%^%%^%" + flood +
                              "u1,yy%^%%^%%^%zz%^%%-%\n"
                              "M%^%normal%^%empty%^%0%^%%^%zz%^%%^%%^%%^%";
    // The capture keeps growing, so this returns the total since the test began, not the lines
    // added since the last call.
    const auto unknownKeyLines = [&] {
        size_t n = 0;
        for (const auto& line : capture.lines())
            n += line.text.find("unknown key") != std::string::npos;
        return n;
    };
    const auto l = LevelTemplate::Tem("L");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->urgentTaskList.size(), 20002u) << "every unknown key still holds its place";
    EXPECT_EQ(l->urgentTaskList[20000]->key, "u1");
    EXPECT_EQ(unknownKeyLines(), 3u) << "zz and yy under urgentTask, zz under ai";
    EXPECT_TRUE(capture.Contains("LevelTemplate row \"L\" column urgentTask: unknown key \"zz\""));
    EXPECT_TRUE(capture.Contains("column ai: unknown key \"zz\""));
    ConfigManager::Reset();
    // Forces the parse that Reset() leaves to the next lookup; its three new warnings raise the
    // total from 3 to 6.
    LevelTemplate::Dic();
    EXPECT_EQ(unknownKeyLines(), 6u) << "a new parse reports afresh";
}

TEST_F(ConfigTables, EncodingProblemsAreNamedWithTheTextTheyComeFrom) {
    LogCapture capture;
    // Has to be set before the first lookup, because the language decides that
    // StringTemplate_Chinese is the text read for the string table.
    SystemLanguage::SetOverride("ChineseSimplified");
    mTexts["HatTemplate"] = "\xEF\xBB\xBFh1%^%hat/a%-%\nh2%^%hat/b";
    // The NUL is appended as a char, since a string built from a plain literal would end at it.
    // Record 3 then consists of a key with the NUL inside and no second field.
    mTexts["StringTemplate_Chinese"] = std::string("@1%^%a%-%\n@1%^%b%-%\n@2") + '\0' + "x";
    EXPECT_EQ(HatTemplate::Tem("h1"), nullptr) << "the text is read as it stands";
    EXPECT_NE(HatTemplate::Tem("\xEF\xBB\xBFh1"), nullptr);
    EXPECT_TRUE(capture.Contains("\"HatTemplate\" starts with a UTF-8 byte-order mark"));
    StringTemplate::Dic();
    EXPECT_TRUE(capture.Contains("StringTemplate_Chinese record 2: duplicate key \"@1\""));
    EXPECT_TRUE(capture.Contains("StringTemplate_Chinese record 3 (key \"@2\\x00x\") has 1 fields"))
        << "the NUL is written as an escape";
}

TEST_F(ConfigTables, ReferencesParseTheirTargetsAndKeepUnknownsAsNulls) {
    LogCapture capture;
    mTexts["UrgentTaskTemplate"] = "u1%^%ic%^%@1%^%5%^%jump%^%3%-%\nu2%^%ic%^%@2%^%5%^%gem%^%1";
    // Empty parts are dropped, so u1,,u2, gives two entries. Blanks are kept: the second part in
    // row M is a blank and u2, which matches no key and becomes null.
    mTexts["LevelTemplate"] = "L%^%normal%^%empty%^%0%^%%^%u1,,u2,%^%%^%%^%%^%%-%\n"
                              "M%^%normal%^%empty%^%0%^%%^%u1, u2%^%%^%%^%%^%";
    const auto l = LevelTemplate::Tem("L");
    ASSERT_EQ(l->urgentTaskList.size(), 2u);
    EXPECT_EQ(l->urgentTask->key, "u1");
    EXPECT_EQ(l->urgentTaskList[1]->type, UrgentTaskType::gem);
    const auto m = LevelTemplate::Tem("M");
    ASSERT_EQ(m->urgentTaskList.size(), 2u);
    EXPECT_EQ(m->urgentTaskList[1], nullptr) << "\" u2\" is not \"u2\"";
    EXPECT_TRUE(capture.Contains("unknown key \" u2\""));
}

TEST_F(ConfigTables, LisMatchesWholeKeyPartsAndTemJoinsKeys) {
    mTexts["HatTemplate"] = "a%^%1%-%\na:1%^%2%-%\nab%^%3%-%\na:2:x%^%4";
    // Takes the key itself and keys that continue with a colon. That lets a:1 and a:2:x in and
    // keeps ab out, though it also starts with a.
    const auto rows = HatTemplate::Lis("a");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->key, "a:1");
    EXPECT_EQ(rows[2]->key, "a:2:x");
    EXPECT_EQ(HatTemplate::Lis().size(), 4u);
    // The parts, numbers included, are joined with colons to a:2:x.
    EXPECT_EQ(HatTemplate::Tem("a", 2, "x")->prefabPath, "4");
    EXPECT_EQ(&HatTemplate::Dic(), &HatTemplate::msData);
}

TEST_F(ConfigTables, BadRecordsAreSkippedWithWarningsAndOtherTablesStillLoad) {
    LogCapture capture;
    // No QualityTemplate text at all; a short record and a duplicate key in HatTemplate... HatTemplate has
    // one column, so use UrgentTaskTemplate for the short record.
    mTexts["UrgentTaskTemplate"] =
        "u1%^%ic%^%@1%^%5%^%jump%^%3%-%\nu2%^%ic%-%\nu1%^%x%^%@9%^%9%^%gem%^%9%-%\n"
        "u3%^%ic%^%@3%^%5%^%beat%^%4";
    mTexts["HatTemplate"] = "h%^%hat";
    // Four records leave two rows: u2 has two fields of the six and is dropped, and the second u1
    // loses to the first.
    EXPECT_EQ(UrgentTaskTemplate::Lis().size(), 2u);
    EXPECT_EQ(UrgentTaskTemplate::Tem("u1")->value, 3) << "the first of two rows with one key is kept";
    EXPECT_EQ(UrgentTaskTemplate::Tem("u3")->type, UrgentTaskType::beat);
    EXPECT_EQ(HatTemplate::Tem("h")->prefabPath, "hat");
    EXPECT_TRUE(QualityTemplate::Lis().empty());
    EXPECT_TRUE(capture.Contains("QualityTemplate"));
    EXPECT_TRUE(capture.Contains("duplicate key \"u1\""));
    EXPECT_TRUE(capture.Contains("record 2 (key \"u2\")"));
}

TEST_F(ConfigTables, LoaderReadsEveryTextOnceAndParsesOnFirstLookup) {
    mTexts["HatTemplate"] = "h%^%hat";
    HatTemplate::Tem("h");
    HatTemplate::Tem("h");
    QualityTemplate::Lis();
    EXPECT_EQ(mReads["HatTemplate"], 1);
    EXPECT_EQ(mReads["WeaponTemplate"], 1) << "one lookup loads every table's text";
    // A shared pointer, so this row lives on when the reset replaces the table.
    const auto kept = HatTemplate::Tem("h");
    mTexts["HatTemplate"] = "h%^%changed";
    ConfigManager::Reset();
    EXPECT_EQ(HatTemplate::Tem("h")->prefabPath, "changed");
    EXPECT_EQ(kept->prefabPath, "hat") << "rows handed out before a reset stay with their holders";
}

TEST_F(ConfigTables, LanguageVariants) {
    struct Case {
        const char* system;
        const char* hook;  // nullptr: no hook
        const char* strings;
        const char* combKill;
    };
    // Without a hook the system language chooses the variant, and both Chinese settings share one.
    // A hook's answer replaces it, which is how the traditional texts are reached here.
    // CombKillTemplate has fewer variants: for French it falls back to its plain name while the
    // strings don't.
    const Case cases[] = {
        {"ChineseSimplified", nullptr, "StringTemplate_Chinese", "CombKillTemplate_Chinese"},
        {"ChineseTraditional", nullptr, "StringTemplate_Chinese", "CombKillTemplate_Chinese"},
        {"Korean", nullptr, "StringTemplate_Korean", "CombKillTemplate_Korean"},
        {"French", nullptr, "StringTemplate_French", "CombKillTemplate"},
        {"Spanish", nullptr, "StringTemplate", "CombKillTemplate"},
        {"English", "chinesetraditional", "StringTemplate_ChineseTraditional",
         "CombKillTemplate_ChineseTraditional"},
        {"Arabic", "chinese", "StringTemplate_Chinese", "CombKillTemplate_Chinese"},
        {"English", "Chinese", "StringTemplate", "CombKillTemplate"},  // the answer is not lower-cased again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + (c.hook ? c.hook : "-"));
        SystemLanguage::SetOverride(c.system);
        ConfigManager::onLanguageConvert.Clear();
        if (c.hook)
            ConfigManager::onLanguageConvert.Add([h = std::string(c.hook)](const std::string&) { return h; });
        mReads.clear();
        // Reads the texts right away, so the counts can be checked with no lookup; the clear
        // before it makes them start from 0.
        ConfigManager::Reset();
        EXPECT_EQ(mReads[c.strings], 1);
        EXPECT_EQ(mReads[c.combKill], 1);
    }
}

TEST_F(ConfigTables, MotorcycleRowsNeedTwentySixFields) {
    std::string full = "m1";
    // Field i holds the number i, so the value read back tells which column it came from:
    // getGemPrice is field 23, counting the key as 0.
    for (int i = 1; i < 26; ++i)
        full += "%^%" + std::to_string(i);
    mTexts["MotorcycleTemplate"] = full + "%-%\nm2%^%only";
    ASSERT_NE(MotorcycleTemplate::Tem("m1"), nullptr);
    EXPECT_EQ(MotorcycleTemplate::Tem("m1")->getGemPrice, 23)
        << "the two unused columns keep later fields in place";
    EXPECT_EQ(MotorcycleTemplate::Tem("m2"), nullptr);
}
