// The three markers over a rival's rider: the rank badge, the emoji after an exchange of blows
// and the revenge mark with the body's tint.
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "game/riders/MotorcycleAI.h"

namespace {
constexpr float sRankCellWidth = 0.36f;  // the badge sheet: two columns of place numbers
constexpr float sRankCellHeight = 0.125f;
constexpr float sEmojiCell = 0.25f;  // a 4 x 4 sheet: unhappy rows above, happy ones below
constexpr float sPopSeconds = 0.3f;
constexpr float sEmojiStaySeconds = 1.0f;
constexpr float sEmojiHideSeconds = 0.1f;
constexpr Color sRevengeTint{0.63f, 0.5f, 0.0f, 0.85f};
constexpr Color sNoTint{1.0f, 1.0f, 0.0f, 0.0f};  // the tint's alpha is its weight: none
constexpr float sMinRiderTop = 0.2f;              // lower than this nothing has drawn yet
}  // namespace

Transform* MotorcycleAI::emoji() const {
    SceneObject* node = mEmojiTransform.Get();
    return node ? &node->transform() : nullptr;
}

void MotorcycleAI::HideRank() {
    if (MeshRenderer* badge = mRankMeshRender.Get()) badge->object().SetActive(false);
}

void MotorcycleAI::OnRankChanged() {
    MeshRenderer* badge = mRankMeshRender.Get();
    if (!badge) return;
    // The leader wears the crown instead.
    if (rank == 0) {
        badge->object().SetActive(false);
        return;
    }
    badge->object().SetActive(true);
    if (mRankMaterial)
        mRankMaterial->SetTextureOffset(
            "_MainTex", Vec2(float(rank % 2) * sRankCellWidth, float(rank / 2) * -sRankCellHeight));
}

void MotorcycleAI::PlaceRankAboveRider() {
    MeshRenderer* badgeRenderer = mRankMeshRender.Get();
    if (!badgeRenderer) return;
    Transform& badge = badgeRenderer->transform();
    const Vec3 position = transform().position();
    float highest = -std::numeric_limits<float>::infinity();
    bool any = false;
    for (Renderer* renderer : object().GetComponentsInChildren<Renderer>(false)) {
        if (!renderer->enabled() || renderer->transform().IsChildOf(badge)) continue;
        if (dynamic_cast<ParticleSystem*>(renderer) || dynamic_cast<TrailRenderer*>(renderer) ||
            dynamic_cast<LineRenderer*>(renderer))
            continue;
        const Bounds bounds = renderer->bounds();
        const Vec3 top(position.x, bounds.center.y + bounds.extents.y, position.z);
        highest = std::max(highest, transform().InverseTransformPoint(top).y);
        any = true;
    }
    // The model may not have drawn its rider yet; try again next frame.
    if (!any || highest < sMinRiderTop) return;
    mRankHeightPending = false;
    if (mIsPlaying) mRankHeightPlayed = true;
    Vec3 local = badge.localPosition();
    local.y = std::clamp(highest + RankClearance, RankMinHeight, RankMaxHeight);
    badge.setLocalPosition(local);
}

void MotorcycleAI::ShowEmoji(bool happy) {
    // 1. The revenge mark speaks for itself.
    if (mRevengeObject) return;
    // 2.
    if (!mEmojiTransform) {
        if (!QZUtils::LoadTemplate(sEmojiPath)) {
            Log::Warning("[MotorcycleAI] Emoji does not load: {}", sEmojiPath);
            return;
        }
        SceneObject* node = QZUtils::Instantiate(sEmojiPath, &transform());
        node->transform().setLocalScale(Vec3());
        mEmojiTransform = node;
        if (MeshRenderer* renderer = node->GetComponentInChildren<MeshRenderer>(true))
            mEmojiMaterial = renderer->material();
    }
    // 3. Real time, so a kill's slow motion does not hold the face up.
    Transform& face = mEmojiTransform->transform();
    Tweens::KillTarget(face);
    Tweens::Scale(face, Vec3::One(), sPopSeconds).SetEase(Ease::OutBack).SetUnscaledTime();
    Tweens::Scale(face, Vec3(), sEmojiHideSeconds)
        .SetEase(Ease::Linear)
        .SetDelay(sEmojiStaySeconds)
        .SetUnscaledTime();
    // 4.
    Random& random = Random::Global();
    const int k = random.Range(0, 4);
    const int m = random.Range(0, 2);
    if (mEmojiMaterial)
        mEmojiMaterial->SetTextureOffset(
            "_MainTex", Vec2(float(k) * sEmojiCell, -(happy ? 0.5f : 0.0f) - float(m) * sEmojiCell));
}

void MotorcycleAI::MarkRevenged() {
    if (mRevengeObject) return;
    if (!QZUtils::LoadTemplate(sRevengedPath)) {
        Log::Warning("[MotorcycleAI] Revenge mark does not load: {}", sRevengedPath);
        return;
    }
    SceneObject* mark = QZUtils::Instantiate(sRevengedPath, &transform());
    mark->transform().setLocalScale(Vec3());
    Tweens::Scale(mark->transform(), Vec3::One(), sPopSeconds).SetEase(Ease::OutBack);
    mRevengeObject = mark;
    SetBodyTint(sRevengeTint);
}

void MotorcycleAI::UnmarkRevenged() {
    SceneObject* mark = mRevengeObject.Get();
    if (!mark) return;
    Tweens::KillTarget(mark->transform());
    world().Destroy(mark);
    mRevengeObject.Reset();
    SetBodyTint(sNoTint);
}

void MotorcycleAI::SetBodyTint(const Color& tint) {
    // The body's own material instance: the shared rider material stays untinted.
    if (SkinnedMeshRenderer* body = mBodyMeshRenderer.Get())
        if (const auto material = body->material()) material->setColor(tint);
}
