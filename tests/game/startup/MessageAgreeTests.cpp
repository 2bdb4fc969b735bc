#include "game/startup/MessageAgree.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/startup/PrivacyPolicyView.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class MessageAgreeTest : public ::testing::Test {
protected:
    MessageAgreeTest() { shell = host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>(); }
    PrivacyPolicyView* View() const { return ui.rect().GetComponentInChildren<PrivacyPolicyView>(true); }
    std::string Content() const {
        return View()
            ->frame()
            ->Find("PolicyViewport/PolicyContentText")
            ->object()
            .GetComponent<Text>()
            ->text();
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    QZApplicationImp* shell = nullptr;
    int callbacks = 0;
};

TEST_F(MessageAgreeTest, AgreeingIsStoredAndLaterStartsPassAtOnce) {
    MessageAgree::Create("在比赛中", &ui.rect(), [this] { ++callbacks; });
    ASSERT_TRUE(View());
    EXPECT_EQ(Content(), "在比赛中") << "the words stay without the switch";
    View()->OnClickAgree();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Prefs::GetInt("MessageAgree_agreed", 0), 1);
    host.Frames(1);
    EXPECT_FALSE(View());

    MessageAgree::Create("policy", &ui.rect(), [this] { ++callbacks; });
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(View()) << "no view once agreed";
}

TEST_F(MessageAgreeTest, DecliningQuitsAndStoresNothing) {
    MessageAgree::Create("policy", &ui.rect(), [this] { ++callbacks; });
    View()->OnClickDecline();
    EXPECT_EQ(host.device->quitCount(), 1);
    EXPECT_FALSE(Prefs::HasKey("MessageAgree_agreed"));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(MessageAgreeTest, TheSwitchRenamesTheGameInTheText) {
    shell->SetRemoteJsonDataForTests(nlohmann::json{{"difference_removegamecharacters", true}});
    MessageAgree::Create("在比赛中，比赛", &ui.rect(), nullptr);
    EXPECT_EQ(Content(), "在应用中，应用");
}

}  // namespace
