/*
 * Checks the popup shown after a race, in its Coin, Diamond and Defeat kinds, on a canvas in a
 * headless world. Building and setting up are separate steps: the host is created with the view
 * below it, then one of two initialisers fills in texts, buttons and delays, and the tests read
 * the result back through node paths. Some tests act between the two steps, because sprites, font
 * sizes and reservations present at that point influence the outcome. Text tables, screen insets
 * and screen size are set before the view is built. Broken assets and layouts are expected to
 * raise InvalidOperation with exact messages.
 */
#include "game/race/SettlementView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

using Kind = SettlementView::Kind;

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / name;
}

// The member order matters: the canvas is constructed from the host's world, so the host must come
// first, and it is then also destroyed last.
struct Ui {
    explicit Ui(GameTestWorld::Setup setup = {}) : host(std::move(setup)) {}
    GameTestWorld host;
    GameCanvas canvas{host.world};

    // Returns the view before any initialiser has run, so a test can still read or change the
    // authored layout. The view sits below the created host object, hence the search through
    // children.
    SettlementView* Build(Kind kind) {
        SceneObject* made = SettlementView::CreateHost(&canvas.rect(), kind);
        return made->GetComponentInChildren<SettlementView>(true);
    }
    // The defaults give a reward of 130 and a multiplied one of 130 x 3 = 390. With a delay of 0
    // the decline button shows at once.
    SettlementView* Reward(Kind kind, int count = 130, int multiple = 3, float delay = 0) {
        SettlementView* view = Build(kind);
        view->InitializeReward(
            count, multiple, eAdsTag::reward_game_result_getfree, delay, [] {}, [] {});
        return view;
    }
    // `first` makes the revive free, which removes the ad track and the ad icon; `beSlain`
    // switches to the other set of texts.
    SettlementView* Defeat(bool first, bool beSlain = false) {
        SettlementView* view = Build(Kind::Defeat);
        view->InitializeDefeat(
            beSlain, first, 40, eAdsTag::reward_game_continue, [] {}, [] {});
        return view;
    }
};

// The text comes back as a copy, so a value taken before a call can be compared with the one after
// it.
std::string TextAt(const SettlementView& view, const char* path) {
    return view.At<Text>(path)->text();
}

// An empty result means that nothing was thrown. Only InvalidOperation is caught; another
// exception type leaves the helper and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InvalidOperation& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(SettlementView, EachShippedKindBuildsItsHostAndMovesTheWalletBarOutOfThePopup) {
    for (Kind kind : {Kind::Coin, Kind::Diamond, Kind::Defeat}) {
        const std::string name = SettlementView::KindName(kind);
        SCOPED_TRACE(name);
        Ui ui;
        // The Defeat kind has its own initialiser; the other two share the reward one.
        SettlementView* view = kind == Kind::Defeat ? ui.Defeat(false) : ui.Reward(kind);
        SceneObject& host = view->transform().parent()->object();
        EXPECT_EQ(host.name(), name + "SettlementHost");
        EXPECT_EQ(host.transform().parent(), &ui.canvas.rect());
        EXPECT_EQ(view->object().name(), name + "Settlement") << "the template's own name";
        EXPECT_EQ(view->kind, kind);
        ASSERT_TRUE(view->currencyBar);
        EXPECT_EQ(view->currencyBar->parent(), &host.transform());
        // The path still starts at the popup although the bar now hangs under the host, so Resolve
        // has to follow a bar that was moved out. Callers can keep using the authored paths.
        Transform* coins = view->Resolve("CurrencyBar/CoinDisplay/AmountText");
        ASSERT_NE(coins, nullptr);
        EXPECT_TRUE(coins->IsChildOf(*view->currencyBar.Get()));
        EXPECT_EQ(coins->object().GetComponent<Text>()->text(), GameManager::KM(GameManager::coin()));

        // Only the dimmer and the two bound buttons take touches.
        for (Graphic* graphic : host.GetComponentsInChildren<Graphic>(true)) {
            const bool bound =
                &graphic->object() == &view->action->object() || &graphic->object() == &view->skip->object();
            // The comparison is by object, so a label or icon inside a button must not take
            // touches either, only the button's own graphic.
            EXPECT_EQ(graphic->raycastTarget(), bound || graphic->object().name() == "bg")
                << graphic->object().name();
        }
    }
}

TEST(SettlementView, TheHeadingSplitsIntoTheLevelLabelAndTheTitle) {
    struct Case {
        const char* why;
        const char* text;
        std::string level, title;
    };
    // Without a line feed the whole trimmed text is the level label and the title falls back to
    // text 13002. Otherwise the first line is the label and the rest the title. In the last case "
    // Well " and " done  " are joined by one space and trimmed at the outer ends only, which
    // leaves three spaces between the words.
    const Case cases[] = {
        {"no line feed", "  Level {0}  ", "Level 1", "Victory!"},
        {"two lines", "Level {0}\nYou win", "Level 1", "You win"},
        {"three parts with padding", " Level {0} \n  Well \n done  ", "Level 1", "Well   done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ui ui{GameTestWorld::Hub(false)};
        // Each entry is a key, "%^%", the text, then "%-%" and a line feed. The table has to be
        // filled before the view is set up, since that is when the texts are read.
        ui.host.texts["StringTemplate"] =
            std::string("@13008%^%") + c.text + "%-%\n@13002%^%Victory!%-%\n@13006%^%Got%-%\n";
        SettlementView* view = ui.Reward(Kind::Coin);
        EXPECT_EQ(TextAt(*view, "ResultsArea/LevelText"), c.level);
        EXPECT_EQ(TextAt(*view, "ResultsArea/VictoryTitleText"), c.title);
    }
}

TEST(SettlementView, TheRewardTextsAndTheBreakdownRows) {
    Ui ui;
    SettlementView* coin = ui.Reward(Kind::Coin, 130, 3);
    EXPECT_EQ(TextAt(*coin, "ResultsArea/CollectedCoinDisplay/AmountText"), "130");
    EXPECT_EQ(TextAt(*coin, "ActionArea/AdRewardButton/RewardAmountText"), "390");
    EXPECT_EQ(TextAt(*coin, "ActionArea/AdRewardButton/RewardMultiplierBadge/MultiplierText"), "x3");
    EXPECT_EQ(coin->action->adTrack, eAdsTag::reward_game_result_getfree);
    // The first argument selects the rank, where 0 earns 100 here; the second is the number of
    // defeated riders, shown as "X3" and priced by GameManager.
    coin->ShowRaceRewards(0, 3);
    EXPECT_EQ(TextAt(*coin, "ResultsArea/RankRewardRow/RankText"), GameManager::GetRank(0));
    EXPECT_EQ(TextAt(*coin, "ResultsArea/RankRewardRow/RewardAmountText"), "100");
    EXPECT_EQ(TextAt(*coin, "ResultsArea/MotorcycleRewardRow/CountText"), "X3");
    EXPECT_EQ(TextAt(*coin, "ResultsArea/MotorcycleRewardRow/RewardAmountText"),
              GameManager::KM(GameManager::GetDefeatPlayerRewards(3)));

    SettlementView* gem = ui.Reward(Kind::Diamond, 12, 2);
    // In the Diamond layout the badge lies directly under ActionArea, while in the Coin layout it
    // lies inside AdRewardButton. Set-up has to cope with both places.
    EXPECT_EQ(TextAt(*gem, "ActionArea/RewardMultiplierBadge/MultiplierText"), "x2") << "the second path";
    // The node keeps the name CoinIcon in the Diamond layout too, but its sprite is replaced by
    // the diamond.
    EXPECT_EQ(gem->At<Image>("ActionArea/AdRewardButton/CoinIcon")->sprite(),
              UiAtlas::GetSprite("game_diamond1"));
    EXPECT_TRUE(gem->At<Image>("ActionArea/AdRewardButton/CoinIcon")->preserveAspect());
    ASSERT_NE(gem->CurrencyOrigin(), nullptr);
    EXPECT_EQ(gem->CurrencyOrigin()->object().name(), "DiamondIcon");
    EXPECT_EQ(gem->CollectedOrigin()->object().name(), "DiamondIcon");
    EXPECT_EQ(coin->CurrencyOrigin()->object().name(), "CoinIcon");
    EXPECT_EQ(coin->RewardOrigin(), &coin->action->transform());
}

TEST(SettlementView, TheCollectedRowShrinksALongLabelToItsFloorsAndStaysCentred) {
    struct Case {
        const char* why;
        std::string label;
        bool shrinks;
    };
    const Case cases[] = {{"fits", "Got", false}, {"too long", std::string(60, 'W'), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ui ui{GameTestWorld::Hub(false)};
        ui.host.texts["StringTemplate"] = "@13006%^%" + c.label + "%-%\n";
        SettlementView* built = ui.Build(Kind::Coin);
        const int labelFont =
            built->At<Text>("ResultsArea/CollectedCoinDisplay/CollectedLabelText")->fontSize();
        const int amountFont = built->At<Text>("ResultsArea/CollectedCoinDisplay/AmountText")->fontSize();
        // Guards the case itself: were the authored sizes already at the floors of 28 and 48, the
        // shrinking below would prove nothing.
        ASSERT_GT(labelFont, 28);
        ASSERT_GT(amountFont, 48);
        built->InitializeReward(130, 2, eAdsTag::none, 0, {}, {});
        Text* label = built->At<Text>("ResultsArea/CollectedCoinDisplay/CollectedLabelText");
        Text* amount = built->At<Text>("ResultsArea/CollectedCoinDisplay/AmountText");
        auto* icon = built->At<RectTransform>("ResultsArea/CollectedCoinDisplay/CoinIcon");
        if (c.shrinks) {
            EXPECT_EQ(label->fontSize(), 28) << "a 60-letter label would go far below";
            EXPECT_EQ(amount->fontSize(), 48);
        } else {
            EXPECT_EQ(label->fontSize(), labelFont);
            EXPECT_EQ(amount->fontSize(), amountFont);
        }
        // Measured again after shrinking: side by side, 12 apart, centred on the row.
        const float wL = label->preferredWidth() + 8;
        // Each text box is 8 wider than the text's preferred width. The widths are taken after
        // set-up because a smaller font changes them.
        const float wA = amount->preferredWidth() + 8;
        const float left = label->rectTransform().anchoredPosition().x - wL / 2;
        EXPECT_NEAR(label->rectTransform().sizeDelta().x, wL, 1e-3);
        EXPECT_NEAR(amount->rectTransform().anchoredPosition().x - wA / 2, left + wL + 12, 1e-3);
        const float right = icon->anchoredPosition().x + icon->sizeDelta().x / 2;
        // The row runs label, amount, icon. Its left edge and the icon's right edge lie equally
        // far from 0, so the row is centred as a whole and not by its label.
        EXPECT_NEAR(left, -right, 1e-3);
        EXPECT_EQ(label->rectTransform().pivot(), Vec2(0.5f, 0.5f));
    }
}

TEST(SettlementView, TheDeclineShowsAfterItsDelayInRealTime) {
    Ui ui;
    // With the time scale at 0 a delay counted in game time would never run out, so whatever
    // appears below was timed on the real clock.
    ui.host.world.clock().setTimeScale(0);
    SettlementView* result = ui.Reward(Kind::Coin, 130, 2, 0);
    SettlementView* paid = ui.Defeat(false);
    SettlementView* free = ui.Defeat(true);
    EXPECT_TRUE(result->skip->object().activeSelf()) << "no delay: at once";
    EXPECT_FALSE(paid->skip->object().activeSelf());
    // An infinite due time keeps the decline from ever coming due, without a separate flag for the
    // free revive.
    EXPECT_TRUE(std::isinf(free->skipAt));
    // The two waits bracket the 2 s delay: still hidden at 1.9 s, shown at 2.1 s.
    ui.host.Seconds(1.9);
    EXPECT_FALSE(paid->skip->object().activeSelf());
    ui.host.Seconds(0.2);
    EXPECT_TRUE(paid->skip->object().activeSelf()) << "2 s of real time with the world stopped";
    EXPECT_TRUE(paid->skip->enabled());
    ui.host.Seconds(30);
    EXPECT_FALSE(free->skip->object().activeSelf()) << "a free revive never offers the decline";
}

TEST(SettlementView, TheRevivePanelsTextsByCauseAndPrice) {
    struct Case {
        bool beSlain, first;
        const char* title;
        const char* label;
        Vec2 labelPosition;
    };
    // A paid revive shows the ad icon, so its label moves 35 to the right and narrows from 370 to
    // 280; a free one has the button to itself. The position in the last row isn't compared,
    // because a slain rider uses the other label.
    const Case cases[] = {
        {false, true, "@12001", "@12004", {0, 0}},
        {false, false, "@12001", "@12004", {35, 0}},
        {true, false, "@25002", "@25004", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.first ? " free" : " paid"));
        Ui ui;
        SettlementView* view = ui.Defeat(c.first, c.beSlain);
        EXPECT_EQ(TextAt(*view, "ResultsArea/DefeatTitleText"), GameManager::GetText(c.title));
        EXPECT_EQ(TextAt(*view, "ResultsArea/ReviveDescriptionText"),
                  GameManager::GetText(c.beSlain ? "@25003" : "@12007"));
        Text* plain = view->At<Text>("ActionArea/AdReviveButton/AmountText");
        Text* help = view->At<Text>("ActionArea/AdReviveButton/AmountText_help");
        Text* shown = c.beSlain ? help : plain;
        EXPECT_TRUE(shown->object().activeSelf());
        // Exactly one of the two labels may be active, or both would be drawn on the button.
        EXPECT_FALSE((c.beSlain ? plain : help)->object().activeSelf());
        EXPECT_EQ(shown->text(), GameManager::GetText(c.label));
        if (!c.beSlain) {
            EXPECT_EQ(plain->rectTransform().anchoredPosition(), c.labelPosition);
            EXPECT_EQ(plain->rectTransform().sizeDelta(), c.first ? Vec2(370, 110) : Vec2(280, 110));
        }
        EXPECT_EQ(view->Resolve("ActionArea/AdReviveButton/AdIcon")->object().activeSelf(), !c.first);
        EXPECT_FALSE(view->Resolve("ActionArea/AdReviveButton/CoinIcon")->object().activeSelf());
        EXPECT_EQ(view->action->adTrack, c.first ? eAdsTag::none : eAdsTag::reward_game_continue);
        Image* ring = view->At<Image>("ResultsArea/ReviveRingImage");
        EXPECT_EQ(ring->fillMethod(), FillMethod::Radial360);
        EXPECT_EQ(ring->fillOrigin(), 2);
        // The ring takes a fraction: 1.7 is clamped to a full ring, while 0.63 is used as it is.
        view->SetCountdown(1.7f);
        EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
        view->SetCountdown(0.63f);
        EXPECT_FLOAT_EQ(ring->fillAmount(), 0.63f);
    }
}

TEST(SettlementView, BusyBlocksBothButtonsUntilCleared) {
    Ui ui;
    SettlementView* view = ui.Reward(Kind::Coin);
    view->SetBusy(true);
    // A frame runs after each change of the flag before its effect on the buttons is read.
    ui.host.Frames(1);
    CanvasGroup* group = view->action->canvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_TRUE(view->skip->object().activeSelf()) << "shown once due, but disabled";
    EXPECT_FALSE(view->skip->enabled());
    view->SetBusy(false);
    ui.host.Frames(1);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(view->skip->enabled());

    // Before set-up only the flag is kept.
    SettlementView* fresh = ui.Build(Kind::Diamond);
    fresh->SetBusy(true);
    EXPECT_TRUE(fresh->busy);
    // The skip button is bound by the initialiser, so SetBusy on a merely built view must not
    // touch it.
    EXPECT_FALSE(fresh->skip);
}

TEST(SettlementView, FitsThePopupIntoTheSafeAreaAboveANativeAd) {
    struct Case {
        const char* why;
        float reserve;      // pixels
        float bottom, top;  // insets, pixels
        float scale, y;
    };
    // The popup shrinks to the free height and is centred in it. With 192 reserved, 1728 of 1920
    // remain: scale 0.9, and the centre rises by 192 / 2 = 96. A reserve of 1500 is cut to 35 %,
    // or 672: scale 0.65, shift 336. Insets of 100 below and 200 above leave 1620, with the centre
    // at (100 - 200) / 2 = -50.
    const Case cases[] = {
        {"the whole 1080 x 1920 area", 0, 0, 0, 1, 0},
        {"a native ad below", 192, 0, 0, (1920 - 192) / 1920.0f, 96},
        {"a reserve past 35 % is capped", 1500, 0, 0, (1920 * 0.65f) / 1920, 1920 * 0.35f / 2},
        {"a negative reserve counts as none", -300, 0, 0, 1, 0},
        {"insets", 0, 100, 200, 1620 / 1920.0f, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ui ui;
        // The insets go in as left, bottom, right, top, and before the view is built, so the first
        // fit already sees them.
        ui.host.world.Service<Screen>().SetSafeAreaInsets(0, c.bottom, 0, c.top);
        SettlementView* view = ui.Defeat(false);
        view->ReserveNativeAdSpace(c.reserve);
        EXPECT_GE(view->nativeAdReservedPixels, 0);
        EXPECT_NEAR(view->design->localScale().x, c.scale, 1e-4);
        EXPECT_NEAR(view->design->anchoredPosition().x, 0, 1e-3);
        EXPECT_NEAR(view->design->anchoredPosition().y, c.y, 1e-3);
    }

    // Without a canvas nothing moves; a reservation before set-up waits for it.
    GameTestWorld bare;
    SceneObject* made = SettlementView::CreateHost(nullptr, Kind::Coin);
    SettlementView* view = made->GetComponentInChildren<SettlementView>(true);
    // The order is deliberate: the reservation arrives while the view isn't set up and must
    // neither fail nor scale anything once it is.
    view->ReserveNativeAdSpace(200);
    view->InitializeReward(1, 2, eAdsTag::none, 0, {}, {});
    EXPECT_EQ(view->design->localScale(), Vec3::One());
}

TEST(SettlementView, TheWalletBarKeepsToTheTopEdgeOfAScreenTallerThanThePopup) {
    for (int height : {1920, 2400}) {
        SCOPED_TRACE(height);
        Ui ui;
        ui.host.world.Service<Screen>().SetSize(1080, height);
        // Lays the canvases out at the new size before the view measures its parent.
        Canvas::ForceUpdateCanvases(ui.host.world);
        SettlementView* view = ui.Defeat(false);
        RectTransform* bar = view->currencyBar.Get();
        ASSERT_NE(bar, nullptr);
        auto* host = dynamic_cast<RectTransform*>(view->transform().parent());
        ASSERT_NE(host, nullptr);
        // The bar's top edge is converted through world space into the host's space, so the
        // distance holds whatever scales or anchors lie between the two.
        const float barTop =
            host->InverseTransformPoint(bar->TransformPoint(Vec3(0, bar->rect().yMax(), 0))).y;
        EXPECT_NEAR(host->rect().yMax() - barTop, 20, 1e-2f) << "the authored 20 below the host's top";
        EXPECT_NEAR(bar->rect().width, host->rect().width, 1e-2f);
    }
}

TEST(SettlementView, ABarNotAcrossTheTopStaysInThePopup) {
    Ui ui{GameTestWorld::WithAssets(Fixture("settlement"))};
    SettlementView* view = ui.Defeat(false);
    // An empty reference tells callers that no bar was moved out; the coin text is then still
    // found at its usual path inside the popup.
    EXPECT_FALSE(view->currencyBar);
    Transform* coins = view->Resolve("CurrencyBar/CoinDisplay/AmountText");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->IsChildOf(view->transform())) << "scales with the popup";
}

TEST(SettlementView, BrokenHoldersAndLayoutsRaiseTheirErrors) {
    TempFolder empty;
    {
        Ui ui{GameTestWorld::WithAssets(empty.path())};
        EXPECT_EQ(ErrorOf([&] { ui.Build(Kind::Coin); }), "SettlementResources missing.");
    }
    TempFolder partial;
    std::filesystem::create_directories(partial.path() / "Resources" / "UI");
    // The holder file exists but names a prefab that doesn't, and only for Coin. This separates a
    // missing holder from a missing prefab.
    std::ofstream(partial.path() / "Resources" / "UI" / "SettlementResources.json")
        << R"({"coinPrefab": "UI/Nope"})";
    {
        Ui ui{GameTestWorld::WithAssets(partial.path())};
        EXPECT_EQ(ErrorOf([&] { ui.Build(Kind::Coin); }), "Settlement prefab missing: Coin");
        // A value outside the enum must still end in a readable error, with the number standing in
        // for the kind's name.
        EXPECT_EQ(ErrorOf([&] { ui.Build(Kind(7)); }), "Settlement prefab missing: 7")
            << "takes defeatPrefab";
        // The prefab lookup has to fail before the host object is left in the world, or a failed
        // build would leave an empty popup behind.
        EXPECT_EQ(ui.host.world.Find("CoinSettlementHost"), nullptr) << "nothing is left behind";
    }
    Ui ui{GameTestWorld::WithAssets(Fixture("settlement"))};
    // Here building succeeds and the error comes from set-up, which names the kind and the first
    // path it couldn't find.
    EXPECT_EQ(ErrorOf([&] { ui.Reward(Kind::Coin); }), "Coin settlement missing ResultsArea/LevelText");
}

TEST(SettlementView, ADiamondIconFallsBackToTheCollectedIcon) {
    // The fixture root has no interface atlas, so "game_diamond1" is not found.
    Ui ui{GameTestWorld::WithAssets(Fixture("settlement"))};
    SettlementView* view = ui.Build(Kind::Diamond);
    auto marker = std::make_shared<Sprite>();
    // Set before the initialiser runs, because the fallback copies whatever sprite the collected
    // icon has at that moment. A fresh sprite object makes the match unmistakable.
    view->At<Image>("ResultsArea/CollectedDiamondDisplay/DiamondIcon")->setSprite(marker);
    view->InitializeReward(12, 2, eAdsTag::none, 2, {}, {});
    EXPECT_EQ(view->At<Image>("ActionArea/AdRewardButton/CoinIcon")->sprite(), marker);

    const std::string before = TextAt(*view, "ResultsArea/LevelText");
    // Must return quietly on a layout without the rows instead of raising a missing-path error.
    view->ShowRaceRewards(0, 3);
    EXPECT_EQ(TextAt(*view, "ResultsArea/LevelText"), before) << "a Diamond view has no race rows";
    EXPECT_EQ(view->Resolve("ResultsArea/RankRewardRow"), nullptr);
}
