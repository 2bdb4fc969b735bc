#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// Owns the sign-in button's red dot: shown while a sign-in day is due and unclaimed days
/// remain. Checked every second of game time and after each sign-in.
class GameSceneSigninButton final : public Component {
public:
    static constexpr const char* sDotTemplatePath = "UI/Prefabs/HomeDotHint";

    SceneObject* homeDotHint() const { return mHomeDotHint.Get(); }

    void OnTickBySecond();

    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<SceneObject> mHomeDotHint;
    int mMaxSigninTimes = 0;
    EventToken mSigninToken = 0;
};
