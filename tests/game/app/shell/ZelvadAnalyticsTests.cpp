/*
 * Tests the ad configuration from its JSON text up to the analytics events that use it. The reader
 * tests feed fixture texts straight to the parser, which builds a display record and a reward
 * record independently from the same text. The later tests open a world with real, missing or
 * damaged assets and query the static lookup from ad tags to space ids. The last one sends events
 * through Track and inspects what the world's shell recorded.
 */
#include "game/app/shell/ZelvadAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/app/shell/ZelvadConfigReader.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

// Reads the file in binary mode, so line ends stay as stored. A file that cannot be opened gives
// an empty string, not an error.
std::string Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/fixtures/ads" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the keys in iteration order, which lets a test check the order of the fields as well as
// their presence.
std::vector<std::string> Keys(const EventParameters& fields) {
    std::vector<std::string> keys;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(ZelvadConfigReader, ReadsKnownKeysAndNamesWhatIsWrongBriefly) {
    const auto some = Fixture("some-keys.json");
    const auto display = ZelvadConfigReader::Display(some);
    ASSERT_TRUE(display.record);
    EXPECT_EQ(display.record->bannerSpaceId, 12);
    EXPECT_EQ(display.record->nativeResultSpaceId, 0) << "a missing key keeps its default";
    const auto reward = ZelvadConfigReader::Reward(some);
    ASSERT_TRUE(reward.record);
    // Reading and validity are separate steps: a text with missing keys still gives a record, and
    // only Valid() rejects it, here with mediaId left at 0.
    EXPECT_EQ(reward.record->mediaName, "partial");
    EXPECT_EQ(reward.record->mediaId, 0);
    EXPECT_FALSE(reward.record->Valid());

    // An empty error text means success. The wrong-kind fixture is fine for the display record and
    // fails only for the reward record, so a bad value in one half does not cost the other.
    struct Case {
        const char* fixture;
        const char* displayError;
        const char* rewardError;
    };
    const Case cases[] = {
        {"unreadable.json", "syntax error", "syntax error"},
        {"wrong-kind.json", "", "wrong kind"},  // "mediaId" is not the display record's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string text = Fixture(c.fixture);
        EXPECT_EQ(ZelvadConfigReader::Display(text).error, c.displayError);
        const auto r = ZelvadConfigReader::Reward(text);
        EXPECT_FALSE(r.record);
        EXPECT_EQ(r.error, c.rewardError);
    }
    // This text is well-formed JSON, but a top level that is not an object is reported with the
    // same words as a parse failure.
    EXPECT_EQ(ZelvadConfigReader::Display("[1, 2]").error, "syntax error") << "not an object";

    const auto notValid = ZelvadConfigReader::Reward(Fixture("not-valid.json"));
    ASSERT_TRUE(notValid.record);
    EXPECT_FALSE(notValid.record->Valid()) << "media id 0 and a blank key";
    // Works on a copy and repairs one fault at a time, which shows that Valid() needs both a media
    // id and a key that is not blank.
    auto fixed = *notValid.record;
    fixed.mediaId = 1;
    EXPECT_FALSE(fixed.Valid()) << "a key of white space is blank";
    fixed.mediaKey = Secret("k");
    EXPECT_TRUE(fixed.Valid());
}

TEST(ZelvadAnalytics, EveryTagFindsItsSpaceIdInTheAsset) {
    // The world has to come first: the static calls below take no world as an argument, yet answer
    // from the assets this one opened.
    GameTestWorld t{GameTestWorld::Hub()};
    const ZelvadDisplayConfig& d = ZelvadAnalytics::DisplayConfig();
    const ZelvadRewardAds::Config& r = ZelvadAnalytics::RewardConfig();
    // A signed 32-bit integer ends at 2147483647, so an id such as 3100000301 would not survive
    // being read as one.
    EXPECT_GT(d.bannerSpaceId, int64_t(1) << 31) << "ids above 2^31 read exactly";
    EXPECT_EQ(d.bannerSpaceId, 3100000301);
    EXPECT_EQ(r.mediaName, "motobrawl-desktop");
    EXPECT_TRUE(r.Valid());
    // Indexed by the numeric value of eAdsTag, so the rows must keep the order of the enum, and a
    // new tag needs its row at the same position. Several tags share one placement: both trial
    // tags and both change tags use the equipment popup id. Zero means that the tag has no
    // placement.
    const int64_t expected[] = {
        0,                                  // none
        d.bannerSpaceId,                    // banner_game
        d.nativeResultSpaceId,              // native_end
        d.nativeReviveSpaceId,              // native_continue
        d.interstitialNormalEndSpaceId,     // inter_end
        d.interstitialChallengeEndSpaceId,  // inter_challenge_end
        0,                                  // inter_newyear_end
        r.rewardNormalReviveSpaceId,        // reward_game_continue
        r.rewardResultMultiplierSpaceId,    // reward_game_result_getfree
        r.rewardShopUnlockSpaceId,          // reward_shop_motor
        r.rewardShopUnlockSpaceId,          // reward_shop_weapon
        r.rewardEquipmentPopupSpaceId,      // reward_trial_motor
        r.rewardEquipmentPopupSpaceId,      // reward_trial_weapon
        r.rewardFreeGemSpaceId,             // reward_gem_getfree
        r.rewardAirdropSpaceId,             // reward_gem_airdrop
        r.rewardSigninSpaceId,              // reward_signin_getfree
        r.rewardTaskSpaceId,                // reward_complete_task
        r.rewardTaskSpaceId,                // reward_refresh_task
        r.rewardResultMultiplierSpaceId,    // reward_game_bonus_result_getfree
        r.rewardShopUpgradeSpaceId,         // reward_shop_weapon_upgrade
        r.rewardHomeUpgradeSpaceId,         // reward_home_weapon_upgrade
        r.rewardShopUpgradeSpaceId,         // reward_shop_motor_upgrade
        r.rewardHomeUpgradeSpaceId,         // reward_home_motor_upgrade
        r.rewardEquipmentPopupSpaceId,      // reward_change_motor
        r.rewardEquipmentPopupSpaceId,      // reward_change_weapon
        0,                                  // reward_shield
        r.rewardChallengeReviveSpaceId,     // reward_challenge_continue
        0,
        0,
        0,
        0,  // the lottery and holiday tags
    };
    // Must stop the test on a mismatch, because the loop below indexes the array up to
    // sAdsTagCount.
    ASSERT_EQ(std::size(expected), size_t(sAdsTagCount));
    for (int i = 0; i < sAdsTagCount; ++i) {
        SCOPED_TRACE(std::string(AdsTagName(eAdsTag(i))));
        EXPECT_EQ(ZelvadAnalytics::SpaceId(eAdsTag(i)), expected[i]);
        // The row was compared with the same record, so an id that turned negative on reading
        // would match itself; this check catches it.
        if (expected[i] != 0) {
            EXPECT_GT(expected[i], 0);
        }
    }
    // The tag has no space id, yet it still reports its ad type, so the type does not depend on a
    // placement being configured.
    EXPECT_EQ(ZelvadAnalytics::AdType(eAdsTag::inter_newyear_end), "inter");
    EXPECT_EQ(ZelvadAnalytics::SpaceId(ZelvadOpportunity::Result), d.interstitialResultSpaceId);
    EXPECT_EQ(ZelvadAnalytics::SpaceId(ZelvadOpportunity::NormalRevive), d.interstitialNormalReviveSpaceId);
    // A value cast from outside the cases checked above gives 0 like a tag without a placement, so
    // callers need no range check.
    EXPECT_EQ(ZelvadAnalytics::SpaceId(ZelvadOpportunity(9)), 0);
}

TEST(ZelvadAnalytics, AMissingOrUnreadableAssetGivesEmptyRecords) {
    // The empty name stands for no file at all; the other two are copied to the path where the
    // asset is looked up.
    for (const char* fixture : {"", "unreadable.json", "wrong-kind.json"}) {
        SCOPED_TRACE(*fixture ? fixture : "missing");
        TempFolder root;
        if (*fixture) {
            std::filesystem::create_directories(root.path() / "Resources/Ads");
            // The temporary stream is closed at the end of this statement, so the text is fully on
            // disk before the world opens the folder.
            std::ofstream(root.path() / "Resources/Ads/ZelvadConfig.json") << Fixture(fixture);
        }
        GameTestWorld t{GameTestWorld::WithAssets(root.path())};
        EXPECT_EQ(ZelvadAnalytics::RewardConfig().mediaId, 0);
        EXPECT_TRUE(ZelvadAnalytics::RewardConfig().mediaKey.empty());
        // The wrong-kind text still gives a readable display record, so its banner id is not
        // expected to be 0. Wrapping the name in std::string compares the characters instead of
        // two pointers.
        if (std::string(fixture) != "wrong-kind.json") {
            EXPECT_EQ(ZelvadAnalytics::DisplayConfig().bannerSpaceId, 0);
        }
        EXPECT_EQ(ZelvadAnalytics::SpaceId(eAdsTag::reward_gem_airdrop), 0);
    }
}

TEST(ZelvadAnalytics, AnEventCarriesItsFieldsInOrderAndOnlyTheOnesThatSaySomething) {
    GameTestWorld t{GameTestWorld::Hub()};
    GameManager::setConfig(std::make_shared<MainTemplate>());
    // This order is not alphabetical, so the checks pass only while EventParameters keeps its keys
    // in insertion order.
    const std::vector<std::string> common = {"ad_type", "rit_id", "ad_position", "ad_position_type"};
    // Leaves out four keys that this test does not judge. Erasing keeps the order of the rest, so
    // the result can be compared as a sequence.
    auto ownKeys = [](const EventParameters& fields) {
        std::vector<std::string> keys = Keys(fields);
        std::erase_if(keys, [](const std::string& k) {
            return k == "play_lev" || k == "ectype_name" || k == "ABT" || k == "AppTag";
        });
        return keys;
    };

    // The four calls vary result and code: an empty result and a code of 0 mean nothing to say,
    // and their fields are then left out.
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show, eAdsTag::reward_shield, "", 0);
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, eAdsTag::reward_gem_airdrop, "success", 0);
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_show_end, eAdsTag::native_end, "failed", 40020);
    ZelvadAnalytics::Track(eTrackAdBehavior::gt_ad_click, ZelvadOpportunity::Result, "", 0);
    ASSERT_EQ(t.shell->events.size(), 4u);

    const auto& [showName, show] = t.shell->events[0];
    EXPECT_EQ(showName, "gt_ad_show");
    EXPECT_EQ(ownKeys(*show), common);
    EXPECT_EQ((*show)["ad_type"], "rv");
    // Unlike those optional fields, rit_id stays in the event without a placement, as empty text
    // and not as "0".
    EXPECT_EQ((*show)["rit_id"], "") << "no rewarded placement";
    EXPECT_EQ((*show)["ad_position_type"], "解锁物品");

    // A result is given but the code is 0, so "result" appears and "sdk_code" does not.
    const EventParameters& success = *t.shell->events[1].second;
    EXPECT_EQ(ownKeys(success),
              (std::vector<std::string>{"ad_type", "rit_id", "ad_position", "ad_position_type", "result"}));
    EXPECT_EQ(success["rit_id"], "3100000403") << "decimal text";
    EXPECT_EQ(success["ad_position_type"], "体力获取");

    // With a code other than 0 both optional fields follow the common four. The code stays a
    // number, while the space id is sent as text.
    const EventParameters& failed = *t.shell->events[2].second;
    EXPECT_EQ(ownKeys(failed), (std::vector<std::string>{"ad_type", "rit_id", "ad_position",
                                                         "ad_position_type", "result", "sdk_code"}));
    EXPECT_EQ(failed["ad_type"], "native");
    EXPECT_EQ(failed["sdk_code"], 40020) << "an integer";

    // Tracked by opportunity instead of by tag: the position is the opportunity's name, and the ad
    // type is "inter".
    const auto& [clickName, click] = t.shell->events[3];
    EXPECT_EQ(clickName, "gt_ad_click");
    EXPECT_EQ((*click)["ad_type"], "inter");
    EXPECT_EQ((*click)["ad_position"], "Result");
    EXPECT_EQ((*click)["ad_position_type"], "插屏");
    EXPECT_EQ((*click)["rit_id"], "3100000103");
}

}  // namespace
