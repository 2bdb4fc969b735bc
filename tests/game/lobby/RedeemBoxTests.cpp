/*
 * Runs the redeem popup against a code list handed to the shell as remote JSON. A test puts the
 * list in place, creates the popup, types into its field and confirms; the outcome is then read
 * from the toast, the reward popup, the stored mark and the tracked event. The mark lives in
 * Prefs, so it outlasts the popup and decides what a later attempt at the same code gets. Other
 * cases cover list parsing, the older node layout, a missing resource and a restart over the same
 * data folder.
 */
#include "game/lobby/RedeemBox.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/kit/Tips.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/lobby/GiftPanelView.h"
#include "game/lobby/RedeemCodeView.h"
#include "game/lobby/RewardBox.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

// Four entries give three codes, because keys are kept in lower case: "dup" and "DUP" share one
// key, and the numeric 2024 becomes the text "2024".
const nlohmann::json sCodes = {{"redeemInfo",
                                {{{"code", "GIFT100"}, {"type", "gem"}, {"count", 100}},
                                 {{"code", 2024}, {"type", "Gem"}, {"count", 5}},
                                 {{"code", "dup"}, {"type", "gem"}, {"count", 1}},
                                 {{"code", "DUP"}, {"type", "coin"}, {"count", 2}}}}};

class RedeemBoxTest : public ::testing::Test {
protected:
    RedeemBoxTest() {
        // The list must be in place before Open(), since a new popup already holds its parsed
        // codes.
        shell = host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
        shell->SetRemoteJsonDataForTests(sCodes);
    }

    RedeemBox* Open() {
        RedeemBox::Create();
        return ui.rect().GetComponentInChildren<RedeemBox>(true);
    }
    // An empty result means no toast is up, which keeps the helper usable when nothing was shown.
    static std::string Toast() { return Tips::Current() ? Tips::Current()->text()->text() : std::string(); }
    RewardBox* Reward() const { return ui.rect().GetComponentInChildren<RewardBox>(true); }

    GameTestWorld host;
    // Built from host.world, so host has to be declared first; it is also destroyed after the
    // canvas.
    GameCanvas ui{host.world};
    QZApplicationImp* shell = nullptr;
};

TEST_F(RedeemBoxTest, TheLayoutBuildsUnderItsHost) {
    RedeemBox* box = Open();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->object().name(), "RedeemCodePanelHost");
    RedeemCodeView* view = box->modernView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->object().name(), "RedeemCodePanel");
    EXPECT_EQ(view->transform().Find("PanelBackground/TitleText")->object().GetComponent<Text>()->text(),
              GameManager::GetText("@3009"));
    EXPECT_EQ(view->Code(), "");
    EXPECT_EQ(box->redeemCodes().size(), 3u);
}

TEST_F(RedeemBoxTest, AnswersEachTypedCode) {
    struct Case {
        const char* typed;
        const char* toast;  // empty: redeemed
    };
    // Order matters, because the Prefs mark survives from one pass to the next. "GiFt100" redeems
    // the code, so the "gift100" after it meets the mark and gets @3015 instead of a reward.
    const Case cases[] = {
        {"", "@3016"},        {"gift100 ", "@3016"},  // spaces count
        {"nothing", "@3016"}, {"GiFt100", ""},        // letter case does not
        {"gift100", "@3015"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RedeemBox* box = Open();
        // The weak handle tells whether the popup still exists; the raw pointer must not be used
        // once a frame has run after closing.
        Ref<RedeemBox> ref = box;
        const int gems = GameManager::gem();
        box->modernView()->input()->setText(c.typed);
        box->OnClickConfirm();
        if (*c.toast) {
            EXPECT_EQ(Toast(), GameManager::GetText(c.toast));
            EXPECT_FALSE(box->closing()) << "the popup stays after a toast";
            box->OnClickCancel();
            // The cancelled popup needs this frame to go away, or the next Open() could find it
            // instead of the new one.
            host.Frames(1);
            continue;
        }
        // The key is built from the lower-case code: typing "GiFt100" writes
        // "__RedeemCodeGettedgift100".
        EXPECT_EQ(Prefs::GetInt("__RedeemCodeGettedgift100", 0), 1) << "marked before any claim";
        const auto tracked = host.events->Named("gt_redeemcode");
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0].parameters->value("redeemcode", ""), "gift100");
        host.Frames(1);
        EXPECT_FALSE(ref);
        RewardBox* reward = Reward();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->tag(), "redeem");
        EXPECT_EQ(reward->type(), RewardBox::RewardType::gem);
        EXPECT_EQ(GameManager::gem(), gems) << "paid only on the claim";
        reward->Claim();
        EXPECT_EQ(GameManager::gem(), gems + 100);
        // Outlasts the reward popup's one-second close, so the next pass starts without it.
        host.Seconds(1.1);
    }
}

TEST_F(RedeemBoxTest, TheListParsesAsAWholeOrNotAtAll) {
    RedeemBox* box = Open();
    const auto& codes = box->redeemCodes();
    ASSERT_EQ(codes.count("2024"), 1u) << "a number's text form";
    EXPECT_FALSE(codes.at("2024").isGem) << "only \"gem\" exactly pays gems";
    EXPECT_EQ(codes.at("dup").count, 2) << "a later duplicate wins";

    // A plain JSON conversion to int would accept several of these: 1.5 becomes 1 and true becomes
    // 1. 4294967296 is 2^32, which does not fit a 32-bit int. The parser therefore has to check
    // type and range itself.
    const nlohmann::json bad[] = {
        {{"code", "a"}, {"type", "gem"}},
        {{"code", "a"}, {"type", "gem"}, {"count", 1.5}},
        {{"code", "a"}, {"type", "gem"}, {"count", "5"}},
        {{"code", "a"}, {"type", "gem"}, {"count", true}},
        {{"code", "a"}, {"type", "gem"}, {"count", 4294967296LL}},
        {{"type", "gem"}, {"count", 1}},
        "not an object",
    };
    for (const nlohmann::json& element : bad) {
        SCOPED_TRACE(element.dump());
        // A fresh copy for each pass leaves exactly one bad element in the list, so a failure
        // points at the element named in the trace.
        nlohmann::json document = sCodes;
        document["redeemInfo"].push_back(element);
        shell->SetRemoteJsonDataForTests(document);
        box->LoadRedeemCodes();
        // After the first pass the list is already empty, so an element wrongly let through would
        // show as the good codes coming back.
        EXPECT_TRUE(box->redeemCodes().empty()) << "one bad element drops every code";
    }
    shell->SetRemoteJsonDataForTests(nlohmann::json::object());
    box->LoadRedeemCodes();
    EXPECT_TRUE(box->redeemCodes().empty());
    // No document at all, as opposed to the document without "redeemInfo" just above; both leave
    // an empty list.
    shell->SetRemoteJsonDataForTests(std::nullopt);
    box->LoadRedeemCodes();
    EXPECT_TRUE(box->redeemCodes().empty());
}

TEST(RedeemBoxErrors, AMissingHolderBuildsNothing) {
    // This world reads its resources from a fixture folder, which is why the test does not use the
    // shared fixture class.
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
    GameCanvas canvas{host.world};
    try {
        RedeemBox::Create();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "RedeemCodeResources is missing its prefab reference.");
    }
    // The error has to come before anything is attached, so no half-built popup stays on the
    // canvas.
    EXPECT_EQ(canvas.rect().childCount(), 0u);
}

TEST_F(RedeemBoxTest, TheOlderLayoutUsesItsOwnNodes) {
    SceneObject* root = host.world.CreateObject("RedeemBox", &ui.rect());
    auto child = [&](const char* name, Transform* parent) {
        SceneObject* o = host.world.CreateObject(name, parent);
        o->UseTransform<RectTransform>();
        return o;
    };
    Text* title = child("@3009", &root->transform())->AddComponent<Text>();
    SceneObject* frame = child("frame", &root->transform());
    SceneObject* field = child("InputField", &frame->transform());
    Text* placeholder = child("Placeholder", &field->transform())->AddComponent<Text>();
    InputField* input = field->AddComponent<InputField>();
    // Confirm and cancel get an Image and no button; the CustomButton raised further down is added
    // by the popup itself.
    child("confirm", &frame->transform())->AddComponent<Image>();
    child("cancel", &frame->transform())->AddComponent<Image>();
    // Added last, because the popup looks up its nodes and fills in the captions as soon as it is
    // attached.
    RedeemBox* box = root->AddComponent<RedeemBox>();

    EXPECT_FALSE(box->modernView());
    EXPECT_EQ(title->text(), GameManager::GetText("@3009"));
    EXPECT_EQ(placeholder->text(), GameManager::GetText("@3010"));
    input->setText("GIFT100");
    // The entered text keeps its letter case here; the lower-case form shows up in the Prefs key.
    EXPECT_EQ(box->EnteredCode(), "GIFT100");
    frame->transform().Find("confirm")->object().GetComponent<CustomButton>()->onClick.Raise();
    EXPECT_EQ(Prefs::GetInt("__RedeemCodeGettedgift100", 0), 1);
    EXPECT_TRUE(box->closing());
}

TEST(RedeemBoxRestart, ACodeRedeemedBeforeARestartStaysUsed) {
    // Lives outside the loop, so both worlds share one data folder while everything else is
    // rebuilt.
    TempFolder store;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameTestWorld::Setup setup;
        setup.dataFolder = store.path();
        GameTestWorld host(setup);
        GameCanvas canvas{host.world};
        host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>()->SetRemoteJsonDataForTests(sCodes);
        RedeemBox::Create();
        RedeemBox* box = canvas.rect().GetComponentInChildren<RedeemBox>(true);
        box->modernView()->input()->setText("GIFT100");
        box->OnClickConfirm();
        // Run 0 redeems and shows no toast. Run 1 starts with new objects, so the mark it meets
        // can only have come from the folder.
        EXPECT_EQ(Tips::Current() != nullptr, run == 1) << "the second run only shows a toast";
        if (run == 1) {
            EXPECT_EQ(Tips::Current()->text()->text(), GameManager::GetText("@3015"));
        }
    }
}

}  // namespace
