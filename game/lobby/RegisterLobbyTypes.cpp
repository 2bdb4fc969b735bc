/*
 * Tells the engine's component registry which lobby classes exist and which of their members data
 * may set. RegisterLobbyTypes takes the registry from the world and adds one entry per component,
 * pairing a string name with a class and, for the few that have them, with settable fields. Sprite
 * fields go through ReadAtlasSprite, which turns a name in the data into a sprite from the
 * interface atlases; the other fields are given no reader here.
 */
#include "game/lobby/RegisterLobbyTypes.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "engine/scene/FieldCodec.h"
#include "game/app/kit/UiAtlas.h"
#include "game/lobby/ChallengeLevelsInfo.h"
#include "game/lobby/ChallengePanel.h"
#include "game/lobby/ChallengePopupView.h"
#include "game/lobby/ContentInfoBox.h"
#include "game/lobby/DailySignInView.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/GameSceneAirdropGiftbox.h"
#include "game/lobby/GameSceneNationalDayButton.h"
#include "game/lobby/GameSceneSigninButton.h"
#include "game/lobby/GemGetPanel.h"
#include "game/lobby/GiftPanelView.h"
#include "game/lobby/GuideFingerHintLifecycle.h"
#include "game/lobby/GuideHandView.h"
#include "game/lobby/GuideSpotlightHoleRaycastFilter.h"
#include "game/lobby/GuideSpotlightView.h"
#include "game/lobby/GuideSwipeHint.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/lobby/OutGameSettingsView.h"
#include "game/lobby/RatePanel.h"
#include "game/lobby/RatePanelView.h"
#include "game/lobby/RealNameDialog.h"
#include "game/lobby/RedeemBox.h"
#include "game/lobby/RedeemCodeView.h"
#include "game/lobby/RewardBox.h"
#include "game/lobby/SettingPanel.h"
#include "game/lobby/SigninPanel.h"
#include "game/lobby/TaskDisplayView.h"
#include "game/lobby/TaskPanel.h"
#include "game/lobby/TaskPanelItem.h"

namespace {
// A sprite of the game's interface atlases by name, or null for none.
bool ReadAtlasSprite(const nlohmann::json& value, SpriteHandle& sprite, FieldReadContext&,
                     std::string& error) {
    // Null is a valid value that means no sprite: the handle is emptied, whatever it held before,
    // and the read succeeds.
    if (value.is_null()) {
        sprite.reset();
        return true;
    }
    // A number, an object or anything else that is not a string is refused before the lookup,
    // because get_ref below needs a string value. The field keeps its old sprite in this case.
    if (!value.is_string()) return FieldCodec::Expected("a sprite name", value, error);
    // The result goes straight into the field, so a name found in no atlas leaves the field
    // without a sprite, besides returning false with the name in the error text.
    sprite = UiAtlas::GetSprite(value.get_ref<const std::string&>());
    if (sprite) return true;
    error = "no interface atlas has the sprite \"" + value.get<std::string>() + "\"";
    return false;
}

using SpriteReader =
    std::function<bool(const nlohmann::json&, SpriteHandle&, FieldReadContext&, std::string&)>;
}  // namespace

// Each class is written twice, as a type and as a string. Renaming the class does not change the
// string, and data refers to the string, so the two have to be kept in step with the files on
// purpose.
void RegisterLobbyTypes(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // The three sprite members need a reader of their own because the data holds a sprite as a
    // name. Wrapping the function in SpriteReader gives it the callable type with SpriteHandle as
    // the target. The heights, gap and sizes after them are bound by member pointer alone.
    registry.Register<MainMenuPanel>("MainMenuPanel")
        .Field("diamondStageIcon01", &MainMenuPanel::diamondStageIcon01, SpriteReader(ReadAtlasSprite))
        .Field("diamondStageIcon02", &MainMenuPanel::diamondStageIcon02, SpriteReader(ReadAtlasSprite))
        .Field("bossStageIcon", &MainMenuPanel::bossStageIcon, SpriteReader(ReadAtlasSprite))
        .Field("normalBarHeight", &MainMenuPanel::normalBarHeight)
        .Field("specialBarHeight", &MainMenuPanel::specialBarHeight)
        .Field("stageIconGap", &MainMenuPanel::stageIconGap)
        .Field("diamondIconSize", &MainMenuPanel::diamondIconSize)
        .Field("bossIconSize", &MainMenuPanel::bossIconSize);
    // An entry without Field calls still ties the class to its name; it just exposes no members
    // through this registration.
    registry.Register<GameAttributePanel>("GameAttributePanel");
    registry.Register<GameSceneSigninButton>("GameSceneSigninButton");
    registry.Register<GameSceneNationalDayButton>("GameSceneNationalDayButton")
        .Field("countdownText", &GameSceneNationalDayButton::countdownText);
    registry.Register<GuideHandView>("GuideHandView");
    registry.Register<GuideSwipeHint>("GuideSwipeHint");
    registry.Register<GuideSpotlightView>("GuideSpotlightView")
        .Field("dimmer", &GuideSpotlightView::dimmer)
        .Field("ring", &GuideSpotlightView::ring)
        .Field("hand", &GuideSpotlightView::hand)
        .Field("holeRadiusScale", &GuideSpotlightView::holeRadiusScale)
        .Field("holeRadiusPadding", &GuideSpotlightView::holeRadiusPadding);
    registry.Register<GuideSpotlightHoleRaycastFilter>("GuideSpotlightHoleRaycastFilter");
    registry.Register<GuideFingerHintLifecycle>("GuideFingerHintLifecycle");
    registry.Register<GameSceneAirdropGiftbox>("GameSceneAirdropGiftbox");
    registry.Register<GiftPanelView>("GiftPanelView");
    registry.Register<RewardBox>("RewardBox");
    registry.Register<GemGetPanel>("GemGetPanel");
    registry.Register<ContentInfoBox>("ContentInfoBox");
    registry.Register<RedeemBox>("RedeemBox");
    registry.Register<RedeemCodeView>("RedeemCodeView");
    registry.Register<SettingPanel>("SettingPanel");
    registry.Register<RatePanel>("RatePanel");
    registry.Register<RatePanelView>("RatePanelView");
    registry.Register<RealNameDialog>("RealNameDialog");
    registry.Register<OutGameSettingsView>("OutGameSettingsView");
    registry.Register<SigninPanel>("SigninPanel");
    registry.Register<DailySignInView>("DailySignInView");
    registry.Register<TaskPanel>("TaskPanel");
    registry.Register<TaskDisplayView>("TaskDisplayView");
    registry.Register<TaskPanelItem>("TaskPanelItem");
    registry.Register<ChallengePanel>("ChallengePanel");
    registry.Register<ChallengePopupView>("ChallengePopupView");
    registry.Register<ChallengeLevelsInfo>("ChallengeLevelsInfo");
}
