// The whole start-up over the shipped assets, headless, with the desktop simulation of the
// platform: boot scene, application object, notice, gate, hub, game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsService.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameApplication.h"
#include "game/app/RegisterGameTypes.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/Tips.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/FlyNumber.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/data/GameShell.h"
#include "game/data/Theme.h"
#include "game/data/ThemeManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MessageTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/SuitTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/world/ThemeEnvironment.h"
#include "game/world/ThemePacks.h"
#include "platform/common/Platform.h"
#include "platform/common/PrefsKeyValueStore.h"
#include "platform/events/AnalyticsFileReader.h"
#include "platform/events/FileEventLog.h"
#include "platform/sim/DesktopPlatform.h"
#include "platform/sim/DesktopScreen.h"
#include "support/GameHost.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// The table name is passed in only for the failure message, since a template parameter cannot
// print itself.
template <class Row> void ExpectRows(const char* table) {
    EXPECT_FALSE(Row::Lis().empty()) << table << " has no rows";
}

// Asks ABTestManager for the name on each call, so the tests look up the key the running build
// really uses.
std::string AbTestKey() {
    return "abtest_" + ABTestManager::autoName();
}

/// The player's source that plays `clipPath`; null when none does.
AudioSource* SourcePlaying(World& world, const std::string& clipPath) {
    // The clip is tested before its name is read, because a source may have none. A source that
    // holds the right clip but is silent does not count.
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>(true))
        if (source->clip() && source->clip()->name() == clipPath && source->isPlaying()) return source;
    return nullptr;
}

}  // namespace

TEST(WholeFlow, StartsToTheGameSceneWithTheHubTablesAndSoundReady) {
    // Declared outside the inner block so that the folder outlives the first host and the second
    // one finds its data.
    TempFolder data;
    std::string ticks;
    int bucket = -1;
    {
        // The block ends the first run completely before the second begins; two hosts never share
        // the folder at the same time.
        LogCapture log;
        GameHost host(data.path());
        ASSERT_TRUE(host.StartToGameScene());
        ASSERT_TRUE(GameManager::config());
        EXPECT_EQ(GameManager::config()->key, "1001");

        // The run's language is Chinese, and every table has rows in it.
        EXPECT_EQ(ConfigManager::ChooseLanguage(), "chinese");
        ExpectRows<ActivityChallengeRewardTemplate>("ActivityChallengeRewardTemplate");
        ExpectRows<ActivityChallengeTemplate>("ActivityChallengeTemplate");
        ExpectRows<AITemplate>("AITemplate");
        ExpectRows<BossAttributeTemplate>("BossAttributeTemplate");
        ExpectRows<BossTemplate>("BossTemplate");
        ExpectRows<CombKillTemplate>("CombKillTemplate");
        ExpectRows<ConstantTemplate>("ConstantTemplate");
        ExpectRows<HatTemplate>("HatTemplate");
        ExpectRows<LevelTemplate>("LevelTemplate");
        ExpectRows<MainTemplate>("MainTemplate");
        ExpectRows<MessageTemplate>("MessageTemplate");
        ExpectRows<MotorcycleAttributeTemplate>("MotorcycleAttributeTemplate");
        ExpectRows<MotorcycleTemplate>("MotorcycleTemplate");
        ExpectRows<QualityTemplate>("QualityTemplate");
        ExpectRows<SigninTemplate>("SigninTemplate");
        ExpectRows<SoundTemplate>("SoundTemplate");
        ExpectRows<StringTemplate>("StringTemplate");
        ExpectRows<SuitTemplate>("SuitTemplate");
        ExpectRows<TaskTemplate>("TaskTemplate");
        ExpectRows<ThemeListTemplate>("ThemeListTemplate");
        ExpectRows<ThemeTemplate>("ThemeTemplate");
        ExpectRows<UrgentTaskTemplate>("UrgentTaskTemplate");
        ExpectRows<WeaponAttributeTemplate>("WeaponAttributeTemplate");
        ExpectRows<WeaponMotionTemplate>("WeaponMotionTemplate");
        ExpectRows<WeaponTemplate>("WeaponTemplate");
        // The raw Chinese texts are the reference. A row with key "a" and text "b" must occur
        // there as "a%^%b", so rows read from another language's table would be noticed.
        const std::string chineseTexts =
            ConfigManager::GetConfigText(ConfigManager::StringTableResource("chinese"));
        const std::string chineseKills =
            ConfigManager::GetConfigText(ConfigManager::CombKillTableResource("chinese"));
        for (const auto& row : StringTemplate::Lis())
            EXPECT_NE(chineseTexts.find(row->key + "%^%" + row->text), std::string::npos) << row->key;
        // Only the key and its separator are compared here, so this loop says nothing about the
        // rest of the row.
        for (const auto& row : CombKillTemplate::Lis())
            EXPECT_NE(chineseKills.find(row->key + "%^%"), std::string::npos) << row->key;

        // An effect and the lobby music by key, on the null device, as their rows say.
        const auto effectRow = SoundTemplate::Tem("1010");
        ASSERT_TRUE(effectRow);
        SampleSound2D::PlayEffect("1010");
        // Queried before any frame runs, so the effect must have its source and clip as soon as it
        // is played.
        const Ref<AudioSource> effect = SampleSound2D::QueryEffect("1010");
        ASSERT_TRUE(effect);
        ASSERT_TRUE(effect->clip());
        EXPECT_EQ(effect->clip()->name(), effectRow->ClipPath);
        EXPECT_FLOAT_EQ(effect->volume(), effectRow->volume);
        EXPECT_EQ(effect->loop(), effectRow->IsLoop);
        const auto musicRow = SoundTemplate::Tem("2001");
        ASSERT_TRUE(musicRow);
        // Unlike the effect, the music fades in, so its volume equals the row's only after the
        // frames that follow.
        SampleSound2D::PlayBackground("2001", 1.0f, 1.0f);
        host.Frames(75);  // past the fade-in
        AudioSource* music = SourcePlaying(host.world, musicRow->ClipPath);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->loop()) << "music loops whatever its row says";
        EXPECT_NEAR(music->volume(), musicRow->volume, 1e-4f);
        // Done last, as muting would disturb the checks on the playing music. The second run
        // expects this setting to be kept and the effects to be unmuted.
        SampleSound2D::setIsBackgroundMute(true);

        // The hub's start state in the store.
        EXPECT_EQ(Prefs::GetInt("game_save_epoch", 0), 4);
        ASSERT_TRUE(Prefs::HasKey("firstLaunchTicks"));
        ASSERT_TRUE(Prefs::HasKey(AbTestKey())) << AbTestKey();
        // Both values are remembered for the second run. A start that made a new launch time or
        // drew a new bucket would differ from them.
        ticks = Prefs::GetString("firstLaunchTicks");
        bucket = Prefs::GetInt(AbTestKey(), -1);
        EXPECT_FALSE(ticks.empty());
        EXPECT_GE(bucket, 0);
        // Checked at the end of the block so that start-up, table reading and sound are all
        // covered.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

    // A second run on the same data folder keeps the install's state.
    GameHost again(data.path());
    ASSERT_TRUE(again.StartToGameScene());
    EXPECT_TRUE(SampleSound2D::IsBackgroundMute());
    EXPECT_FALSE(SampleSound2D::IsSoundEffectMute());
    EXPECT_EQ(Prefs::GetInt("game_save_epoch", 0), 4);
    EXPECT_EQ(Prefs::GetString("firstLaunchTicks"), ticks);
    EXPECT_EQ(Prefs::GetInt(AbTestKey(), -1), bucket);
}

TEST(WholeFlow, LevelRingFromTheShippedTablesAdvancesAndIsKept) {
    TempFolder data;
    std::string second;
    {
        GameHost host(data.path());
        ASSERT_TRUE(host.StartToGameScene());
        ThemeManager& ring = ThemeManager::Instance();
        // The expected order comes from the same configuration the ring is built from, so no level
        // key is written into the test.
        const auto& inland = GameManager::config()->themes->Android_inlandList;
        ASSERT_FALSE(inland.empty());
        ASSERT_FALSE(inland.front()->levelList.empty());
        ASSERT_EQ(ring.themes().size(), inland.size());
        EXPECT_EQ(ring.playTimes(), 0);
        EXPECT_EQ(ring.currentLevel(), inland.front()->levelList.front());
        ASSERT_TRUE(ring.LevelAt(1));
        // Copied as a string because it has to outlive the first host and its tables.
        second = ring.LevelAt(1)->key;

        // The theme's look on the null renderer.
        ASSERT_TRUE(ring.currentTheme());
        const Theme& theme = *ring.currentTheme();
        ThemeEnvironment::SetupGlobalEnvironment(theme);
        const RenderSettings& look = host.world.Service<Graphics>().settings();
        // Only the low byte of each table value counts, scaled to the range 0 to 1: 128 gives
        // about 0.502, and 300 would wrap to 44 and give about 0.173.
        EXPECT_FLOAT_EQ(look.fogColor.r, float(theme.themeTemplate()->fogR & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(look.fogColor.g, float(theme.themeTemplate()->fogG & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(look.fogColor.b, float(theme.themeTemplate()->fogB & 0xFF) / 255.0f);
        ASSERT_TRUE(look.skybox);
        EXPECT_EQ(look.skybox, ThemePacks::LoadSkybox(theme.themeTemplate()->skybox));

        // Moves the play count from 0 to 1 and the ring to its second level. The test saves
        // nothing itself, so both must reach the store through this call or the host's shutdown.
        ring.CompleteGame();
    }
    GameHost again(data.path());
    ASSERT_TRUE(again.StartToGameScene());
    const ThemeManager& ring = ThemeManager::Instance();
    EXPECT_EQ(Prefs::GetInt("gamePlayTimes", 0), 1);
    EXPECT_EQ(ring.playTimes(), 1);
    ASSERT_TRUE(ring.currentLevel());
    // Compared by key, since the second host builds its levels afresh.
    EXPECT_EQ(ring.currentLevel()->key, second);
}

TEST(WholeFlow, EventsWalletToastsAndFlyNumbersOverTheShippedAssets) {
    TempFolder data;
    int32_t coins = 0;
    {
        LogCapture log;
        GameHost host(data.path());
        ASSERT_TRUE(host.StartToGameScene());
        const auto logFile = data.path() / FileEventLog::sFileName;
        // Reads the event file again on each call and keeps the last match. An event without
        // parameters gives an empty object, so an empty optional means that the event was not
        // logged at all.
        auto find = [&](const std::string& name) -> std::optional<EventParameters> {
            std::optional<EventParameters> last;
            for (const AnalyticsRecord& r : AnalyticsFileReader::Read(logFile))
                if (r.event == name) last = r.parameters ? r.parameters : EventParameters::object();
            return last;
        };
        const auto init = find("gt_init_info");
        ASSERT_TRUE(init);
        for (const char* field : {"play_lev", "ectype_name", "ABT", "AppTag"})
            EXPECT_TRUE(init->contains(field)) << field;
        EXPECT_EQ(init->at("ABT"), ABTestManager::abtValue());

        // The starting balance is read and not assumed: from 100 coins the check would expect 120.
        const int32_t before = GameManager::coin();
        GameManager::AddCoin(20, "signin");
        GameManager::ReduceGem(5, "shop_buy_weapon");
        coins = GameManager::coin();
        EXPECT_EQ(coins, before + 20);
        const auto gained = find("gt_get_coins");
        ASSERT_TRUE(gained);
        EXPECT_EQ(gained->at("coin_left"), coins);
        // Spending gems is logged under the coins event as well. The coin_type field tells the
        // currencies apart, and coin_left then holds the gems.
        const auto spent = find("gt_cost_coins");
        ASSERT_TRUE(spent);
        EXPECT_EQ(spent->at("coin_type"), "diamond");
        EXPECT_EQ(spent->at("coin_left"), GameManager::gem());

        // Every sprite name the interface asks for by name resolves.
        for (const char* name : {"game_diamond", "game_coin1", "game_flag", "sign_diamond", "game_coin"})
            EXPECT_TRUE(UiAtlas::GetSprite(name)) << name;

        GameShell::Current()->ShowTips("金币不足", 500, 32, 2);
        ASSERT_TRUE(Tips::Current());
        EXPECT_EQ(&Tips::Current()->transform().parent()->object(), &QZUtils::RootCanvas()->object());
        // Held as a Ref so that the check after the frames can see that the number has destroyed
        // itself.
        Ref<SceneObject> number(FlyNumber::ShowCurrency(20, Vec3(0, 0, 0), false));
        ASSERT_TRUE(number);
        // Both the toast and the flying number must be gone by now without anyone closing them.
        host.Frames(60 * 3);
        EXPECT_FALSE(Tips::Current());
        EXPECT_FALSE(number);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
    GameHost again(data.path());
    ASSERT_TRUE(again.StartToGameScene());
    EXPECT_EQ(GameManager::coin(), coins) << "the wallet survives a restart";
}

namespace {

/// The ad events of the run's analytics.jsonl, in order, with their fields.
std::vector<AnalyticsRecord> AdRecords(const std::filesystem::path& dataFolder) {
    std::vector<AnalyticsRecord> out;
    // The references are not const, so that matching records can be moved out of the list that was
    // read.
    for (AnalyticsRecord& r : AnalyticsFileReader::Read(dataFolder / FileEventLog::sFileName)) {
        // The lobby's banner shows meanwhile; its events are not the ones under test.
        if (r.parameters && r.parameters->value("ad_type", std::string()) == "banner") continue;
        // rfind with position 0 looks only at the start, which makes it a prefix test.
        if (r.event.rfind("gt_ad_", 0) == 0 || r.event.rfind("reward_", 0) == 0 ||
            r.event.rfind("inter_", 0) == 0)
            out.push_back(std::move(r));
    }
    return out;
}

// Appends the result when there is one, giving "gt_ad_show_end success", so that a single list
// comparison checks both order and outcome.
std::vector<std::string> Names(const std::vector<AnalyticsRecord>& records) {
    std::vector<std::string> names;
    for (const AnalyticsRecord& r : records)
        names.push_back(r.parameters && r.parameters->contains("result")
                            ? r.event + " " + r.parameters->at("result").get<std::string>()
                            : r.event);
    return names;
}

}  // namespace

TEST(WholeFlow, ARewardedVideoOnTheDesktopStandInPaysOnceAndIsTracked) {
    TempFolder data;
    GameHost host(data.path());
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    // A reference to the live entry, so reading it again after the video shows whether a play was
    // used up.
    const AdsControlInformation& info = GameManager::AdsCIs.at(eAdsTag::reward_gem_airdrop);
    const int32_t plays = info.dayRemainTimes();
    std::vector<bool> results;
    GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_airdrop, [&](bool r) { results.push_back(r); });
    // Waits for the callback and not for a fixed time; the limit ends the test if no answer comes.
    for (int i = 0; i < 600 && results.empty(); ++i)
        host.Frames(1);
    // Gives a second callback time to arrive, which would make the result list longer than one.
    host.Frames(5);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(info.dayRemainTimes(), plays - 1);
    EXPECT_EQ(Prefs::GetString("Zelvad.InstallId").size(), 32u);
    const auto records = AdRecords(data.path());
    EXPECT_EQ(Names(records), (std::vector<std::string>{"gt_ad_button_click", "gt_ad_show",
                                                        "gt_ad_show_end success", "reward_1times"}));
    // Guards the index 2 used next.
    ASSERT_EQ(records.size(), 4u);
    const EventParameters& end = *records[2].parameters;
    // Collects the names in the order the object yields them. The expected list is not
    // alphabetical, so the event must keep the order in which its fields were added.
    std::vector<std::string> keys;
    for (auto it = end.begin(); it != end.end(); ++it)
        keys.push_back(it.key());
    // Only the first five are fixed; the common fields are checked separately, wherever they come
    // after these.
    const std::vector<std::string> leading(keys.begin(), keys.begin() + 5);
    EXPECT_EQ(leading,
              (std::vector<std::string>{"ad_type", "rit_id", "ad_position", "ad_position_type", "result"}));
    EXPECT_EQ(end.at("rit_id"), "3100000403");
    for (const char* common : {"play_lev", "ectype_name", "ABT", "AppTag"})
        EXPECT_TRUE(end.contains(common)) << common;
}

TEST(WholeFlow, ARewardedVideoThatEndsWithoutARewardToastsAndKeepsThePlay) {
    // Pairs the way the simulated video ends with the toast the player should see. Both cases
    // share the same outcome: a false result and no play used.
    struct Case {
        RewardedChoice choice;
        const char* toast;
    };
    const Case cases[] = {
        {RewardedChoice::Close, "未获得奖励验证，本次未发放奖励。"},
        {RewardedChoice::Fail, "广告加载或播放失败，请稍后重试。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        // Each case gets a new folder and host, so neither the stored play count nor a toast from
        // the first case can affect the second.
        TempFolder data;
        SimulationOptions options;
        options.rewarded = c.choice;
        GameHost host(data.path(), options);
        ASSERT_TRUE(host.StartToGameScene());
        host.Frames(2);
        const AdsControlInformation& info = GameManager::AdsCIs.at(eAdsTag::reward_game_continue);
        const int32_t plays = info.dayRemainTimes();
        std::vector<bool> results;
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_game_continue,
                                         [&](bool r) { results.push_back(r); });
        for (int i = 0; i < 600 && results.empty(); ++i)
            host.Frames(1);
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(info.dayRemainTimes(), plays);
        ASSERT_TRUE(Tips::Current());
        EXPECT_EQ(Tips::Current()->text()->text(), c.toast);
        // A video that was closed or failed must also release the full-screen state, not just one
        // that paid.
        EXPECT_FALSE(ZelvadDisplayAds::IsFullscreenBusy());
    }
}

TEST(WholeFlow, AnInterstitialPausesTheGameUntilItClosesThenTheCooldownRefusesTheNext) {
    TempFolder data;
    {
        // This run exists only to store a play count of 5. The ring takes its count from the
        // store, so the value is written first and a second host is started on it.
        GameHost first(data.path());
        ASSERT_TRUE(first.StartToGameScene());
        Prefs::SetInt("gamePlayTimes", 5);
        Prefs::Save();
    }
    GameHost host(data.path());
    ASSERT_TRUE(host.StartToGameScene());
    host.Frames(2);
    // Confirms that the stored count reached the ring before anything is asked of the ads.
    ASSERT_GE(ThemeManager::Instance().playTimes(), 5);
    // As if the game had been running for over a minute.
    GameManager::sLastInterstitialAdTime = host.world.clock().unscaledTime() - 61.0f;
    // Remembered so that the check after closing expects the scale that was there before, not a
    // fixed 1.
    const float scale = host.world.clock().timeScale();
    int calls = 0;
    bool sawPause = false;
    GameManager::PlayInterstitialAd(eAdsTag::inter_end, [&] { ++calls; });
    for (int i = 0; i < 120 && calls == 0; ++i) {
        host.Frames(1);
        // The pause is checked in every frame in which the ad is up, not only when it opens.
        if (ZelvadDisplayAds::IsFullscreenBusy()) {
            sawPause = true;
            EXPECT_EQ(host.world.clock().timeScale(), 0.0f);
            EXPECT_TRUE(host.world.Service<Audio>().paused());
            EXPECT_TRUE(host.world.Find("AdInputBlocker"));
        }
    }
    // Without this the test would pass even if no ad had shown, because the checks in the loop
    // would never have run.
    EXPECT_TRUE(sawPause);
    EXPECT_EQ(calls, 1);
    host.Frames(2);
    EXPECT_EQ(host.world.clock().timeScale(), scale);
    EXPECT_FALSE(host.world.Service<Audio>().paused());
    EXPECT_FALSE(host.world.Find("AdInputBlocker"));
    // No frame runs before the next check, so the refusal must call back within this call.
    GameManager::PlayInterstitialAd(eAdsTag::inter_end, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "refused at once: the cooldown runs from the close";
    const auto names = Names(AdRecords(data.path()));
    ASSERT_GE(names.size(), 3u);
    // Compares only the last three names, as the earlier frames may have logged other ad events.
    // The refused request appears as a failed show.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"gt_ad_show_end success", "inter_1times", "gt_ad_show_end failed"}));
}

TEST(WholeFlow, AnAllowedBannerMakesWayForAPopupAndABridgeFailureEndsDisplayAds) {
    // The banner tokens the desktop stand-in has on screen.
    auto banners = [](World& world) {
        std::vector<int64_t> tokens;
        for (const SurfacePlaceholder& s : world.Service<DesktopScreen>().state().surfaces)
            if (!s.isNative) tokens.push_back(s.token);
        return tokens;
    };
    {
        SCOPED_TRACE("--ads=fill");
        TempFolder data;
        GameHost host(data.path());
        ASSERT_TRUE(host.StartToGameScene());
        SceneObject* lobby = host.world.CreateObject("Lobby");
        ZelvadDisplayAds::SetBannerAllowed(true, lobby);
        host.Frames(3);
        const std::vector<int64_t> first = banners(host.world);
        // Must hold before the element is read further down, and also rules out a second banner on
        // top of the first.
        ASSERT_EQ(first.size(), 1u);
        EXPECT_GT(ZelvadDisplayAds::BannerReservedPixels(), 0.0f);

        SceneObject* popup = host.world.CreateObject("Popup");
        ZelvadDisplayAds::ObservePopup(popup);
        EXPECT_TRUE(banners(host.world).empty()) << "gone in the same frame the popup opens";
        // A longer wait shows that the banner stays away for as long as the popup is open and is
        // not simply requested again a few frames later.
        host.Frames(30);
        EXPECT_TRUE(banners(host.world).empty());
        // The popup is only hidden, not destroyed; that alone must count as closing and bring a
        // banner back.
        popup->SetActive(false);
        host.Frames(3);
        const std::vector<int64_t> again = banners(host.world);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_NE(again[0], first[0]) << "a new request";
    }
    {
        SCOPED_TRACE("--ads=error");
        TempFolder data;
        LogCapture log;
        SimulationOptions options;
        options.ads = AdsChoice::Error;
        GameHost host(data.path(), options);
        ASSERT_TRUE(host.StartToGameScene());
        ZelvadDisplayAds::SetBannerAllowed(true, host.world.CreateObject("Lobby"));
        // Gives the banner request time to reach the bridge and fail, which then turns off
        // interstitials too.
        host.Frames(5);
        EXPECT_TRUE(log.Contains(
            "[ZelvadDisplay] Native display operation failed; display ads disabled for this session."));
        EXPECT_TRUE(banners(host.world).empty());
        EXPECT_FALSE(ZelvadDisplayAds::CanRequestInterstitial(ZelvadOpportunity::NormalEnd));
        int calls = 0;
        // The callback must run even though nothing is shown, as the game waits for it to
        // continue.
        ZelvadDisplayAds::ShowInterstitial(ZelvadOpportunity::NormalEnd, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << "refused at once, and the game goes on";
    }
}

TEST(WholeFlow, AnUnreadableAdConfigurationStillEntersTheGameAndTheKeyNeverLeaves) {
    const std::filesystem::path source = std::filesystem::path(MOTOBRAWL_SOURCE_DIR);
    // The value to search for is read from the shipped file at run time, so the test keeps no copy
    // of it.
    std::ifstream keyFile(source / "assets/Resources/Ads/ZelvadConfig.json");
    const nlohmann::json shipped = nlohmann::json::parse(keyFile);
    const std::string key = shipped.at("mediaKey");
    // An empty search text is found at position 0 of every string, so the scans below need a real
    // one.
    ASSERT_FALSE(key.empty());
    // Searches each captured log line and the whole event file. The file must not be empty, or a
    // run that logged no events would pass unnoticed.
    auto scan = [&key](const std::filesystem::path& data, const LogCapture& log) {
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        std::ifstream in(data / FileEventLog::sFileName);
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(all.empty());
        EXPECT_EQ(all.find(key), std::string::npos);
    };
    {
        SCOPED_TRACE("the shipped configuration");
        TempFolder data;
        LogCapture log;
        GameHost host(data.path());
        ASSERT_TRUE(host.StartToGameScene());
        // Asks for a video without a callback, so that the ad service starts up and writes its log
        // lines before the scan.
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_airdrop, nullptr);
        host.Frames(30);
        EXPECT_TRUE(log.Contains("[Zelvad] SDK initialization start attempt=1"));
        EXPECT_TRUE(log.Contains("[ZelvadDisplay] Bridge initialized; sdkReady=True"));
        scan(data.path(), log);
    }
    {
        SCOPED_TRACE("an unreadable configuration");
        // The assets are copied so that one file can be replaced without touching the source tree.
        // The copy already contains that file, so copy_file has to be told to overwrite it.
        TempFolder assets;
        std::filesystem::copy(source / "assets", assets.path(), std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(source / "tests/fixtures/ads/unreadable.json",
                                   assets.path() / "Resources/Ads/ZelvadConfig.json",
                                   std::filesystem::copy_options::overwrite_existing);
        TempFolder data;
        LogCapture log;
        GameHost host(data.path(), {}, assets.path());
        ASSERT_TRUE(host.StartToGameScene());
        EXPECT_TRUE(log.Contains("[Zelvad] Invalid configuration: syntax error"));
        EXPECT_TRUE(log.Contains("[ZelvadDisplay] Invalid configuration: syntax error"));
        std::vector<bool> results;
        GameManager::PlayRewardsVideoAds(eAdsTag::reward_gem_airdrop, [&](bool r) { results.push_back(r); });
        // Checked without running a frame: with no usable configuration the request is refused
        // inside the call, and the toast is already up.
        EXPECT_EQ(results, std::vector<bool>{false});
        ASSERT_TRUE(Tips::Current());
        EXPECT_EQ(Tips::Current()->text()->text(), "广告配置尚未完成，请稍后再试。");
        // A parser's error message can quote the text it stopped at, so the failure lines
        // themselves are searched as well.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find("fixture-key-7f3a"), std::string::npos) << line.text;
    }
}
