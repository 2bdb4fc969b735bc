/*
 * Checks the switches and text keys that DifferenceManager works out from the shell's tag string
 * and from its remote JSON. A test changes t.shell->tag or t.shell->remote and calls the static
 * getters straight after, with no refresh step between, so the getters have to read the shell at
 * call time. The defaults are covered first for the unknown channel and then for editions 1 to 26,
 * where sets collect the editions that turn a switch on. The last test lays remote values over
 * those defaults.
 */
#include "game/data/DifferenceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/GameTestWorld.h"

namespace {
using Tag = DifferenceManager::eAppTag;

TEST(DifferenceManager, TheActiveVariantGetsTheUnknownChannelDefaults) {
    GameTestWorld t{GameTestWorld::Hub()};
    EXPECT_EQ(DifferenceManager::appTag(), Tag::unknown);
    // The failure message gives only an index, counted from 0 in this order: "switch 5" is
    // showHealthTips.
    const std::vector<std::function<bool()>> off{
        DifferenceManager::removeGameCharacters, DifferenceManager::showZelvoLogo,
        DifferenceManager::showMiddleeastLogo,   DifferenceManager::showZarvikLogo,
        DifferenceManager::showFennothLogo,      DifferenceManager::showHealthTips,
        DifferenceManager::showPatents,          DifferenceManager::showUserPrivacy,
        DifferenceManager::showPrivacyAgree,     DifferenceManager::showSupportEmail,
        DifferenceManager::showQuitButton,       DifferenceManager::showOppoMoregame};
    for (size_t i = 0; i < off.size(); ++i)
        EXPECT_FALSE(off[i]()) << "switch " << i;
    // This switch is the inverse of showFennothLogo, so it is on where that one is off and can't
    // go into the list above.
    EXPECT_TRUE(DifferenceManager::showBrontavixLogo());
    EXPECT_EQ(DifferenceManager::privacyStringKey(), "@3017");
    EXPECT_EQ(DifferenceManager::userStringKey(), "@3018");
    EXPECT_EQ(DifferenceManager::mainTemplateKey(), "1001");
    EXPECT_EQ(DifferenceManager::regLv(), -1);
}

TEST(DifferenceManager, AppTagReadsNamesInAnyCaseAndMemberNumbersOnly) {
    {
        // With no shell there is no tag to read, and appTag still has to answer unknown. The inner
        // block ends this world before the next one is built.
        GameTestWorld noShell(GameTestWorld::Hub(false));
        EXPECT_EQ(DifferenceManager::appTag(), Tag::unknown);
    }
    GameTestWorld t{GameTestWorld::Hub()};
    struct Case {
        const char* tag;
        Tag expected;
    };
    // Case and surrounding spaces don't matter for names. Digits count only when they are the
    // number of a member: "26" gives store_umber, while "27" is past the last one and "-1" is
    // below the first, so both fall back to unknown.
    for (const Case c :
         {Case{"store_amber", Tag::store_amber}, Case{"STORE_Amber", Tag::store_amber},
          Case{" zelvo ", Tag::zelvo}, Case{"26", Tag::store_umber}, Case{"27", Tag::unknown},
          Case{"-1", Tag::unknown}, Case{"android_share", Tag::unknown}, Case{"", Tag::unknown}}) {
        SCOPED_TRACE(c.tag);
        // The tag changes on a living world, so a value cached from the first call would fail the
        // later cases.
        t.shell->tag = c.tag;
        EXPECT_EQ(DifferenceManager::appTag(), c.expected);
    }
}

// Every edition in turn: the default lists have their sizes and overlaps.
TEST(DifferenceManager, ChannelListsHaveTheirSizesAndOverlaps) {
    GameTestWorld t{GameTestWorld::Hub()};
    std::set<int> removeGame, zelvo, middleeast, zarvik, fennoth, health, patents, userPrivacy, privacyAgree,
        email, quit, oppo, privacy3027, user3028, privacy3026, user3025, main1005, main1008;
    for (int tag = 1; tag <= 26; ++tag) {
        t.shell->tag = std::to_string(tag);
        // A number that fell back to unknown would fill the sets with wrong editions, so the test
        // stops here instead of going on.
        ASSERT_EQ(int(DifferenceManager::appTag()), tag);
        // The edition is captured by value and the set comes in by reference; an edition with the
        // switch off leaves no trace in the set.
        auto note = [tag](bool on, std::set<int>& into) {
            if (on) into.insert(tag);
        };
        note(DifferenceManager::removeGameCharacters(), removeGame);
        note(DifferenceManager::showZelvoLogo(), zelvo);
        note(DifferenceManager::showMiddleeastLogo(), middleeast);
        note(DifferenceManager::showZarvikLogo(), zarvik);
        note(DifferenceManager::showFennothLogo(), fennoth);
        EXPECT_EQ(DifferenceManager::showBrontavixLogo(), !DifferenceManager::showFennothLogo());
        note(DifferenceManager::showHealthTips(), health);
        note(DifferenceManager::showPatents(), patents);
        note(DifferenceManager::showUserPrivacy(), userPrivacy);
        note(DifferenceManager::showPrivacyAgree(), privacyAgree);
        note(DifferenceManager::showSupportEmail(), email);
        note(DifferenceManager::showQuitButton(), quit);
        note(DifferenceManager::showOppoMoregame(), oppo);
        // Editions that return some other key land in neither set, so the sets hold just the
        // exceptions to the default key.
        note(DifferenceManager::privacyStringKey() == "@3027", privacy3027);
        note(DifferenceManager::userStringKey() == "@3028", user3028);
        note(DifferenceManager::privacyStringKey() == "@3026", privacy3026);
        note(DifferenceManager::userStringKey() == "@3025", user3025);
        note(DifferenceManager::mainTemplateKey() == "1005", main1005);
        note(DifferenceManager::mainTemplateKey() == "1008", main1008);
    }
    // A change to a channel's list shows up here as a changed size, even where no edition is
    // named.
    EXPECT_EQ(removeGame.size(), 1u);
    EXPECT_EQ(zelvo.size(), 1u);
    EXPECT_EQ(middleeast.size(), 1u);
    EXPECT_EQ(zarvik.size(), 1u);
    EXPECT_EQ(fennoth.size(), 2u);
    EXPECT_EQ(health.size(), 19u);
    EXPECT_EQ(patents.size(), 7u);
    EXPECT_EQ(privacyAgree.size(), 5u);
    EXPECT_EQ(email.size(), 15u);
    EXPECT_EQ(quit.size(), 2u);
    EXPECT_EQ(oppo.size(), 1u);

    // 19 health editions plus the 1 that removes characters make 20 only if that one is not
    // already in the health list, so the size check also proves the two don't overlap.
    std::set<int> healthPlusRemove = health;
    healthPlusRemove.insert(removeGame.begin(), removeGame.end());
    EXPECT_EQ(userPrivacy, healthPlusRemove);
    EXPECT_EQ(userPrivacy.size(), 20u);
    EXPECT_TRUE(privacyAgree.count(*removeGame.begin()));

    // std::set is sorted, so begin() is the smaller of the two Fennoth editions. Only that one has
    // its own privacy and user keys, while both share main template 1008.
    EXPECT_EQ(privacy3027, std::set<int>{*fennoth.begin()});  // the lower-numbered edition
    EXPECT_EQ(user3028, privacy3027);
    EXPECT_EQ(privacy3026.size(), 1u);
    EXPECT_EQ(user3025, privacy3026);
    EXPECT_EQ(main1005, middleeast);
    EXPECT_EQ(main1008, fennoth);
}

TEST(DifferenceManager, VersionedRemoteKeyOverPlainOverDefault) {
    GameTestWorld t{GameTestWorld::Hub()};
    // The version becomes part of the remote key, as "v2.3.4_" in front of the plain name, so it
    // has to match the keys written below.
    t.device->SetAppVersion("2.3.4");
    auto& remote = t.shell->remote;
    remote["difference_showpatents"] = true;
    EXPECT_TRUE(DifferenceManager::showPatents());
    // A versioned false has to beat a plain true, so the lookup must tell "present and false" from
    // "absent".
    remote["v2.3.4_difference_showpatents"] = false;
    EXPECT_FALSE(DifferenceManager::showPatents());
    remote["v2.3.4_difference_showpatents"] = "true";  // not a JSON boolean: ignored
    EXPECT_TRUE(DifferenceManager::showPatents());

    // No key is set for Brontavix itself; its answer follows the overridden Fennoth switch.
    remote["difference_showfennothlogo"] = true;
    EXPECT_FALSE(DifferenceManager::showBrontavixLogo());

    remote["difference_userstringkey"] = "@9000";
    // A number is no use as a string key, so the lookup moves on to the plain key and gives
    // "@9000", not the built-in "@3018".
    remote["v2.3.4_difference_userstringkey"] = 5;
    EXPECT_EQ(DifferenceManager::userStringKey(), "@9000");
    remote["v2.3.4_difference_userstringkey"] = "@9001";
    EXPECT_EQ(DifferenceManager::userStringKey(), "@9001");
}

}  // namespace
