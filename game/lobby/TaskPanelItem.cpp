/*
 * Shows one task in a row whose parts are found by name, and plays the claim when the task is
 * completed. setTaskNode hooks up the button and renders; Render fills in the parts that exist
 * and, for a completed node, starts PlayClaim. That fills the bar by tween and ends in
 * FinishClaim, which recolours the row and adds the gems. An earned ad joins the same path by
 * completing the node and rendering again.
 */
#include "game/lobby/TaskPanelItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/TaskNode.h"
#include "game/data/eAdsTag.h"
#include "game/data/tables/TaskTemplate.h"

namespace {
constexpr Color sClaimedBackground{120.0f / 255.0f, 233.0f / 255.0f, 101.0f / 255.0f, 1.0f};

std::string Progress(int32_t value, int32_t target) {
    return GameManager::K1(value) + "/" + GameManager::K1(target);
}
}  // namespace

SceneObject* TaskPanelItem::Node(std::string_view name) {
    Ref<SceneObject>& cached = mNodes[std::string(name)];
    // Only a hit is kept: a name that was not found, or whose node is gone, is searched for again
    // on the next call.
    if (!cached) cached = QZUtils::FindObjectByNameInAllChildren(&object(), name);
    return cached.Get();
}

void TaskPanelItem::setTaskNode(std::shared_ptr<TaskNode> node) {
    mTaskNode = std::move(node);
    if (!mBound)
        if (SceneObject* complete = Node("complete"))
            if (auto* button = complete->GetComponent<CustomButton>()) {
                // Hooked once for the row's lifetime, since a second handler would ask for two ads
                // on one press. Until the button is found, each new task tries again.
                button->onClick.Add(this, &TaskPanelItem::OnClickComplete);
                button->SetAdsTag(eAdsTag::reward_complete_task);
                mBound = true;
            }
    Render();
}

void TaskPanelItem::OnDestroy() {
    if (SceneObject* complete = Node("complete"))
        if (auto* button = complete->GetComponent<CustomButton>())
            button->onClick.Remove(this, &TaskPanelItem::OnClickComplete);
}

void TaskPanelItem::Render() {
    const TaskNode* node = mTaskNode.get();
    // A row without a task or template keeps what it showed before.
    if (!node || !node->taskTemplate()) return;
    const TaskTemplate& row = *node->taskTemplate();
    if (Text* text = QZUtils::FindComponent<Text>(&object(), "description"))
        text->setText(node->description());
    if (Text* text = QZUtils::FindComponent<Text>(&object(), "gemRewardCount"))
        text->setText(GameManager::KM(row.gemRewardCount));
    if (Text* text = QZUtils::FindComponent<Text>(&object(), "progress"))
        text->setText(Progress(node->instanceValue(), row.value));
    if (Image* fill = QZUtils::FindComponent<Image>(&object(), "fillValue"))
        fill->setFillAmount(node->progress());
    const TaskNode::State state = node->state();
    if (SceneObject* complete = Node("complete")) complete->SetActive(state == TaskNode::State::processing);
    if (SceneObject* mark = Node("getted")) mark->SetActive(state == TaskNode::State::getted);
    // Comes last, because the claim sets the bar back to its starting point after the lines above
    // have drawn the current value.
    if (state == TaskNode::State::completed) PlayClaim();
}

void TaskPanelItem::OnClickComplete() {
    std::shared_ptr<TaskNode> node = mTaskNode;
    if (!node || node->state() != TaskNode::State::processing) return;
    Ref<TaskPanelItem> self = this;
    GameManager::PlayRewardsVideoAds(eAdsTag::reward_complete_task, [self, node](bool earned) {
        // The row may be gone or show another task by the time the ad answers; the answer then
        // changes nothing.
        if (!earned || !self || self->mTaskNode != node) return;
        node->CompleteImmediate();
        self->Render();
    });
}

void TaskPanelItem::PlayClaim() {
    const TaskNode& node = *mTaskNode;
    const int32_t target = node.taskTemplate()->value;
    onGetTaskBegin.Raise();
    // From what the row showed when it was last saved up to the target, the count following it.
    const float from = target > 0 ? std::clamp(float(node.initialValue()) / float(target), 0.0f, 1.0f) : 0.0f;
    Image* fill = QZUtils::FindComponent<Image>(&object(), "fillValue");
    Ref<Image> fillRef = fill;
    Ref<Text> progress = QZUtils::FindComponent<Text>(&object(), "progress");
    if (fill) fill->setFillAmount(from);
    Ref<TaskPanelItem> self = this;
    // The current value is shared by the tween's getter and setter, which both outlive this call.
    auto shown = std::make_shared<float>(from);
    Tweens::To<float>([shown] { return *shown; },
                      [shown, fillRef, progress, target](float f) {
                          *shown = f;
                          if (fillRef) fillRef->setFillAmount(f);
                          if (progress)
                              progress->setText(Progress(int32_t(std::lround(f * float(target))), target));
                      },
                      1.0f, sFillSeconds)
        .SetEase(Ease::OutSine)
        .SetTarget(this)
        .OnComplete([self] {
            // A row destroyed during the fill ends here, without the payment in FinishClaim.
            if (self) self->FinishClaim();
        });
}

void TaskPanelItem::FinishClaim() {
    if (Image* background = object().GetComponent<Image>())
        Tweens::Property(*background, &Image::color, &Image::setColor, sClaimedBackground,
                         sBackgroundSeconds);
    for (Text* text : object().GetComponentsInChildren<Text>(true))
        text->setColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    if (SceneObject* mark = Node("getted")) {
        mark->SetActive(true);
        // Shrunk to nothing first, so the mark stays unseen through the delay and then bounces up
        // to full size.
        mark->transform().setLocalScale(Vec3::Zero());
        Tweens::Scale(mark->transform(), 1.0f, sMarkSeconds).SetEase(Ease::OutBounce).SetDelay(sMarkDelay);
    }
    GameManager::FlyGemFrom(&transform());
    // The older row pays without marking the task claimed; it has no caller today.
    GameManager::AddGem(mTaskNode->taskTemplate()->gemRewardCount, "completeTask");
    // Raised as soon as the gems are added; it does not wait for the colour and mark tweens
    // started above.
    onGetTaskOver.Raise();
}
