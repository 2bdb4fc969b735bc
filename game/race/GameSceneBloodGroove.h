#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CanvasGroup;
class Image;
class Motorcycle;
class Text;
class Transform;

/// The player's health bar on the packed HUD's root: the motorcycle's HP as a number and a
/// vertical fill. It shares the HUD's canvas group, so its fades show and hide the whole HUD.
class GameSceneBloodGroove final : public Component {
public:
    /// The health bar of the first HUD below `parent`, added when missing (which leaves the HUD
    /// transparent until a Show). Throws InvalidOperation without a packed HUD there.
    static GameSceneBloodGroove* Create(Transform* parent);

    void OnCreate() override;
    void Update(float dt) override;

    /// The HUD fades in or out in 0.15 s of real time.
    void Show();
    void Hide();

    Ref<Motorcycle> player;  // the vehicle shown; set by the scene, again after a revive

    int32_t lastHP() const { return mLastHP; }

private:
    void Fade(float alpha);

    Ref<CanvasGroup> mGroup;
    Ref<Transform> mShakeNode;  // "rootNode", or "PlayerHp" in the packed HUD
    Ref<Image> mFill;           // "HPImage" or "HpFill"
    Ref<Text> mNumber;          // "HP" or "HpText"
    int32_t mLastHP = -1;       // -1: nothing drawn yet
};
