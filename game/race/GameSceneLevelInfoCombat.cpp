// The HUD's combat widgets: the enemy info box after a hit on a rival and the gun's reload ring.
#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/FlyNumber.h"
#include "game/data/GameManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"

namespace {
constexpr const char* sNamelessRival = "对手";
constexpr float sHiddenAlpha = 0.01f;  // at or below: the box counts as hidden
constexpr float sSlideFrom = 200.0f;   // canvas units right of the resting place
constexpr float sSlideSeconds = 0.3f;
constexpr float sFadeSeconds = 0.15f;
constexpr float sFillSeconds = 0.6f;
constexpr float sHoldSeconds = 1.0f;
constexpr int sBlinkSteps = 7;       // ends hidden
constexpr float sDamageRise = 1.0f;  // metres above the spine

TweenHandle Fade(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::Property(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, seconds)
        .SetEase(Ease::Linear);
}
}  // namespace

void GameSceneLevelInfo::ShowAttackAI(MotorcycleAI* ai) {
    // A rival is only ever hurt by the player's vehicle, so the damage is that rider's weapon.
    MotorcycleHost* aggressor = ai ? ai->host.Get() : nullptr;
    Player* rider = aggressor ? aggressor->player.Get() : nullptr;
    const auto& weapon = rider ? rider->weaponAttribute() : nullptr;
    if (!weapon || weapon->ATK <= 0) return;
    const int32_t attack = weapon->ATK;
    if (Player* victim = ai->player.Get())
        if (Transform* spine = victim->spinePoint())
            FlyNumber::ShowDamage(attack, spine->position() + Vec3(0.0f, sDamageRise, 0.0f));

    EnsureAIInfoBox();
    SceneObject* boxNode = Node("aiInfoBox");
    RectTransform* box = NodeRect("aiInfoBox");
    Text* name = NodeComponent<Text>("aiName");
    Image* fill = NodeComponent<Image>("aiHp");
    CanvasGroup* group = boxNode ? boxNode->GetComponent<CanvasGroup>() : nullptr;
    if (!box || !name || !fill || !group) return;
    const float shownAlpha = group->alpha();
    if (aiInfoSequence) aiInfoSequence->Kill();
    Tweens::KillTarget(*group);
    Tweens::KillTarget(*fill);

    const float maxHP = float(std::max(1, ai->attribute ? ai->attribute->maxHP : 0));
    const float target = std::clamp(float(ai->HP) / maxHP, 0.0f, 1.0f);
    const bool hidden = shownAlpha <= sHiddenAlpha;
    if (ai != displayedAI.Get() || hidden)
        fill->setFillAmount(std::clamp(float(ai->HP + attack) / maxHP, 0.0f, 1.0f));
    displayedAI = ai;
    name->setText(ai->aiTemplate ? GameManager::GetText(ai->aiTemplate->name) : std::string(sNamelessRival));
    const bool knockedOut = ai->HP < 1;
    if (Image* mark = NodeComponent<Image>("aiDeathLine"))
        mark->setColor(knockedOut ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0));

    SequenceHandle sequence = Tweens::NewSequence();
    sequence.SetUnscaledTime();
    if (hidden) {
        box->setAnchoredPosition(aiInfoHomePosition + Vec2(sSlideFrom, 0.0f));
        sequence.Insert(0.0f, Tweens::Property(*box, &RectTransform::anchoredPosition,
                                               &RectTransform::setAnchoredPosition, aiInfoHomePosition,
                                               sSlideSeconds)
                                  .SetEase(Ease::OutQuad));
    }
    sequence.Insert(0.0f, Fade(*group, 1.0f, sFadeSeconds));
    sequence.Insert(0.0f,
                    Tweens::Property(*fill, &Image::fillAmount, &Image::setFillAmount, target, sFillSeconds)
                        .SetEase(Ease::OutQuad));
    // Appended after the longest insert: the fill settles before the hold or the blink.
    if (!knockedOut) {
        sequence.AppendInterval(sHoldSeconds);
        sequence.Append(Fade(*group, 0.0f, sFadeSeconds));
    } else {
        for (int i = 0; i < sBlinkSteps; ++i)
            sequence.Append(Fade(*group, i % 2 == 0 ? 0.0f : 1.0f, 1.0f / float(sBlinkSteps)));
    }
    aiInfoSequence = sequence;
}

void GameSceneLevelInfo::ClearAIInfo() {
    if (aiInfoSequence) aiInfoSequence->Kill();
    aiInfoSequence.reset();
    displayedAI.Reset();
    // Only what is still cached: on destroy the HUD's nodes may already be going.
    const auto cached = mNodes.find("aiInfoBox");
    SceneObject* boxNode = cached != mNodes.end() ? cached->second.Get() : nullptr;
    if (!boxNode) return;
    if (Image* fill = NodeComponent<Image>("aiHp")) Tweens::KillTarget(*fill);
    if (auto* group = boxNode->GetComponent<CanvasGroup>()) {
        Tweens::KillTarget(*group);
        group->setAlpha(0.0f);
    }
    if (auto* box = dynamic_cast<RectTransform*>(&boxNode->transform())) {
        Tweens::KillTarget(*box);
        box->setAnchoredPosition(aiInfoHomePosition);
    }
}

bool GameSceneLevelInfo::ShowGunReload(float cd) {
    SceneObject* bar = gunBar.Get();
    Image* image = gunBarImage.Get();
    if (!bar || !image) return false;
    if (SceneObject* combat = combatButtons.Get()) combat->SetActive(true);
    bar->SetActive(true);
    Tweens::KillTarget(*image);
    image->setFillAmount(0.0f);
    // On real time, so the ring runs through bullet time and slow motion as drawn.
    Ref<SceneObject> done = bar;
    Tweens::Property(*image, &Image::fillAmount, &Image::setFillAmount, 1.0f, cd)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([done] {
            if (done) done->SetActive(false);
        });
    return true;
}
