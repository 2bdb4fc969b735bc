/*
 * Draws the progress strip of a challenge run from the level that ChallengeManager reports. Create
 * instantiates the layout and attaches the component, and OnCreate then picks the prize picture,
 * spreads and colours the dots and starts the pulsing. MarkDeath later stops the current dot's
 * pulse and moves the death mark onto it. A missing dot, node or reward row throws
 * InvalidOperation instead of leaving a half-drawn strip unnoticed.
 */
#include "game/lobby/ChallengeLevelsInfo.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/ChallengeManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"

namespace {

constexpr int sGrandPrizeRow = 8;
const Color sCleared{0.0f, 1.0f, 0.0f, 1.0f};
const Color sCurrent{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const Color sPrizeDim{0.75f, 0.75f, 0.75f, 1.0f};

template <class T> T& PartOf(SceneObject& node, const char* kind) {
    T* part = node.GetComponent<T>();
    if (!part) throw InvalidOperation("ChallengeLevelsInfo: " + node.name() + " has no " + kind);
    return *part;
}
Text& TextOf(SceneObject& node) {
    return PartOf<Text>(node, "text");
}
Image& ImageOf(SceneObject& node) {
    return PartOf<Image>(node, "image");
}

}  // namespace

ChallengeLevelsInfo* ChallengeLevelsInfo::Create(Transform* parent) {
    SceneObject* strip = QZUtils::Instantiate(sTemplatePath, parent);
    if (!strip) throw InvalidOperation(std::string("ChallengeLevelsInfo: no layout at ") + sTemplatePath);
    return strip->AddComponent<ChallengeLevelsInfo>();
}

Transform& ChallengeLevelsInfo::Dot(int index) const {
    Transform* dot = transform().GetChild(size_t(index));
    if (index < 0 || !dot)
        throw InvalidOperation("ChallengeLevelsInfo: no dot for level index " + std::to_string(index));
    return *dot;
}

SceneObject& ChallengeLevelsInfo::Named(std::string_view name) {
    auto it = mNamed.find(name);
    // A remembered node that has since been destroyed counts as unknown and is searched for again;
    // insert_or_assign then replaces the dead entry.
    if (it == mNamed.end() || !it->second) {
        SceneObject* found =
            name == sRootName ? &object() : QZUtils::FindObjectByNameInAllChildren(&object(), name);
        if (!found) throw InvalidOperation("ChallengeLevelsInfo: no node named " + std::string(name));
        it = mNamed.insert_or_assign(std::string(name), Ref<SceneObject>(found)).first;
    }
    return *it->second;
}

void ChallengeLevelsInfo::OnCreate() {
    ChallengeManager& challenge = ChallengeManager::instance();
    const int level = challenge.levelIndex();

    TextOf(Named("deathMark")).setText("");

    // The prize comes from the ninth row, at index 8, so a list of eight or fewer rows is refused
    // before it is indexed.
    const auto& rewards = challenge.currentChallengeTemplate()->rewardsList;
    if (rewards.size() <= size_t(sGrandPrizeRow) || !rewards[sGrandPrizeRow])
        throw InvalidOperation("ChallengeLevelsInfo: the challenge row lists no ninth reward row");
    const std::shared_ptr<ShopDataMotorcycle> prize =
        ShopManager::Instance().GetVisibleMotorcycle(rewards[sGrandPrizeRow]->motor);
    Image& prizeIcon = ImageOf(Named("challengeRewardIcon"));
    // No visible motorcycle and an owned one both show the diamond; the null test comes first so
    // that getted is not called on nothing.
    prizeIcon.setSprite(UiAtlas::GetSprite(!prize || prize->getted() ? std::string("challengebar_diamond")
                                                                     : prize->shopDataTemplate()->thumbnail));

    for (int i = 0; i < sDots; ++i) {
        Transform& dot = Dot(i);
        // Skipping the current dot also keeps distance from being zero, which the integer division
        // below could not take. At level 3, dots 2, 1 and 0 move left by 8, 4 and 2, while dots 4
        // to 8 move right by 8, 4, 2, 2 and 1.
        if (i == level) continue;
        // Dots spread away from the current one, most next to it.
        const int distance = std::abs(i - level);
        Vec3 position = dot.localPosition();
        position.x += float(i < level ? -(8 / distance) : 8 / distance);
        dot.setLocalPosition(position);
    }

    for (int i = 0; i < level; ++i)
        ImageOf(Dot(i).object()).setColor(sCleared);
    Transform& current = Dot(level);
    ImageOf(current.object()).setColor(sCurrent);
    current.setLocalScale(Vec3(sCurrentScale, sCurrentScale, 1.0f));
    Tweens::PunchScale(current, Vec3(0.15f, 0.15f, 0.15f), 1.0f, 10, 1.0f).SetLoops(-1, LoopType::Restart);

    if (level == sGrandPrizeRow)
        Tweens::Property(prizeIcon, &Image::color, &Image::setColor, sPrizeDim, 0.3f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUnscaledTime();
}

void ChallengeLevelsInfo::MarkDeath() {
    Transform& dot = Dot(ChallengeManager::instance().levelIndex());
    // The endless punch must end before the scale is set, or its next step would overwrite the
    // value and the dot would keep pulsing.
    Tweens::KillTarget(dot, false);
    dot.setLocalScale(Vec3(sCurrentScale, sCurrentScale, 1.0f));
    SceneObject& mark = Named("deathMark");
    TextOf(mark).setText("X");
    // As a child of the dot, the mark follows it and takes on its enlarged scale; the two lines
    // below then centre it there.
    mark.transform().SetParent(&dot, true);
    mark.transform().setLocalScale(Vec3::One());
    mark.transform().setLocalPosition(Vec3::Zero());
}
