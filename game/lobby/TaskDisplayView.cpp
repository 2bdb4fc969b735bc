/*
 * Draws the task list and its footer from a task manager. Initialize comes first, since it
 * resolves the list, the row template and the footer buttons that Render relies on. Each Render
 * copies the manager's node list, brings the row pool up to its size, binds every row to the node
 * of the same index and switches the footer between its two states. Row buttons remember an index
 * instead of a task, so a press goes through the copied list to the handler given to Initialize.
 */
#include "game/lobby/TaskDisplayView.h"

#include <algorithm>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/math/Color.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "game/data/TaskManager.h"
#include "game/data/TaskNode.h"
#include "game/data/tables/TaskTemplate.h"

namespace {

constexpr const char* sPanel = "PanelBackground/";
constexpr const char* sConfirm = "PanelBackground/ActionButtons/ConfirmButton";
constexpr const char* sRefresh = "PanelBackground/ActionButtons/SecondaryConfirmButton";
constexpr const char* sCountdownArea = "PanelBackground/RefreshCountdownArea";
constexpr float sDimmed = 0.6f;

const Color sClaimedRow = Color::FromRgba32(88, 205, 128);
const Color sOpenRow = Color::FromRgba32(226, 226, 226);
const Color sOpenText{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f};

std::string Path(const char* base, const char* child) {
    return std::string(base) + "/" + child;
}

// A row's part: the first match at any depth below `from`, or the view's missing-node error.
template <class T> T* RowPart(const RectTransform& row, const SceneObject& from, const char* name) {
    SceneObject* found = QZUtils::FindObjectByNameInAllChildren(&from, name);
    // A node without the wanted component counts as missing as well, so callers get a usable
    // pointer or an exception and need no null check.
    T* part = found ? found->GetComponent<T>() : nullptr;
    if (!part) throw InvalidOperation("TaskDisplayPanel missing " + row.object().name() + "/" + name);
    return part;
}

}  // namespace

void TaskDisplayView::Initialize(std::function<void()> close, CompleteHandler onComplete,
                                 std::function<void()> onRefresh) {
    mComplete = std::move(onComplete);
    InitializeView(0.86f, 0.9f);
    At<Text>(std::string(sPanel) + "TitleText")->setText(GameManager::GetText("@6001"));

    auto* list = dynamic_cast<RectTransform*>(&Find(std::string(sPanel) + "TaskListArea")->transform());
    // A node with a plain Transform is refused too, because the rows and the template lookup need
    // a RectTransform as parent.
    if (!list) throw InvalidOperation(object().name() + " missing " + sPanel + "TaskListArea");
    mList = list;
    RectTransform* rowTemplate = ResolveTemplate(*list);
    // The template lives in the visible list, so it is hidden to keep it from showing as an extra
    // row; EnsureRows switches each copy on.
    rowTemplate->object().SetActive(false);
    mTemplate = rowTemplate;

    // The callback is copied here because the dismiss button below takes the same one; only that
    // last use may move it.
    mConfirm = Bind(*Find(sConfirm), close);
    mRefresh = Bind(*Find(sRefresh), std::move(onRefresh));
    SceneObject* dismiss = Find("NoThanksText");
    mDismiss = Bind(*dismiss, std::move(close));
    // Authored beside the panel so it sits below it on every screen; it must scale with it.
    dismiss->transform().SetParent(frame(), true);

    At<Text>(Path(sConfirm, "LabelText"))->setText(GameManager::GetText("@6005"));
    At<Text>(Path(sRefresh, "LabelText"))->setText(GameManager::GetText("@6004"));
    if (Text* text = dismiss->GetComponent<Text>())
        text->setText(GameManager::GetText("@6006"));
    else
        throw InvalidOperation(object().name() + " missing NoThanksText");
    mRefresh->SetAdsTag(eAdsTag::reward_refresh_task);
    Fit();
}

CustomButton* TaskDisplayView::Bind(SceneObject& node, std::function<void()> callback) {
    return CustomButton::TakeOver(node, std::move(callback));
}

RectTransform* TaskDisplayView::ResolveTemplate(RectTransform& parent) {
    // A node of the right name but without a RectTransform is passed over, and the shared template
    // is made instead.
    if (SceneObject* own = QZUtils::FindObjectByName(&parent.object(), sRowTemplateName))
        if (auto* rect = dynamic_cast<RectTransform*>(&own->transform())) return rect;
    SceneObject* made = Templates::Instantiate(sRowTemplatePath, &parent);
    auto* rect = made ? dynamic_cast<RectTransform*>(&made->transform()) : nullptr;
    if (!rect) throw InvalidOperation(sRowTemplateMissing);
    // Carries the name searched for above, so a lookup under this parent can find it again.
    made->setName(sRowTemplateName);
    return rect;
}

void TaskDisplayView::EnsureRows(int32_t count) {
    RectTransform* rowTemplate = mTemplate.Get();
    RectTransform* list = mList.Get();
    // The pool only grows. With 3 rows and a count of 5 this adds TaskItem04 and TaskItem05; a
    // later count of 2 adds nothing and leaves the hiding to the loop at the end.
    while (rowTemplate && list && int32_t(mRows.size()) < count) {
        const size_t index = mRows.size();
        SceneObject* row = Templates::Instantiate(rowTemplate->object(), list);
        row->setName(TextFormat::Of("TaskItem{0:00}", int32_t(index + 1)));
        row->SetActive(true);
        auto* rect = dynamic_cast<RectTransform*>(&row->transform());
        mRows.emplace_back(rect);

        Transform* buttonNode = row->transform().Find("AdCompleteButton");
        if (!buttonNode)
            throw InvalidOperation("TaskDisplayPanel missing " + row->name() + "/AdCompleteButton");
        // The row reads the list its last render saw, so a press never reaches a replaced task.
        CustomButton* button = Bind(buttonNode->object(), [this, index] {
            if (index < mData.size() && mComplete) mComplete(mData[index]);
        });
        button->SetAdsTag(eAdsTag::reward_complete_task);
        // Sits at the same index as its row in mRows, which is how Render pairs the two; keep both
        // lists in step.
        mRowButtons.emplace_back(button);

        Transform* descriptionNode = row->transform().Find("TaskInfoBackground/DescriptionText");
        Text* description = descriptionNode ? descriptionNode->object().GetComponent<Text>() : nullptr;
        if (!description)
            throw InvalidOperation("TaskDisplayPanel missing " + row->name() +
                                   "/TaskInfoBackground/DescriptionText");
        description->setResizeTextForBestFit(true);
        description->setResizeTextMinSize(18);
        // The upper limit never drops below the lower one: an authored size of 14 gives the range
        // 18 to 18, a size of 30 gives 18 to 30.
        description->setResizeTextMaxSize(std::max(18, description->fontSize()));
        description->setHorizontalOverflow(HorizontalWrapMode::Wrap);
        description->setVerticalOverflow(VerticalWrapMode::Truncate);

        if (Transform* label = buttonNode->Find("LabelText"))
            if (Text* text = label->object().GetComponent<Text>())
                text->setText(GameManager::GetText("@6003"));
    }
    // Runs even when no row was made, since a shorter list must hide the surplus rows and a longer
    // one must show rows hidden earlier.
    for (size_t i = 0; i < mRows.size(); ++i)
        if (RectTransform* row = mRows[i].Get()) row->object().SetActive(int32_t(i) < count);
}

void TaskDisplayView::Render(const TaskManager& manager, bool busy) {
    // Copying the shared pointers keeps these nodes alive, and the row indexes valid, until the
    // next render, even if the manager swaps its list in between.
    mData = manager.taskNodes();
    EnsureRows(int32_t(mData.size()));
    for (size_t i = 0; i < mData.size(); ++i)
        if (RectTransform* row = mRows[i].Get()) BindRow(*row, mRowButtons[i].Get(), *mData[i], busy);

    // One flag drives the whole footer: confirm shows while a task is still unclaimed, and
    // refresh, dismiss and the countdown take its place once all are claimed.
    const bool all = manager.allTaskGetted();
    mConfirm->object().SetActive(!all);
    mRefresh->object().SetActive(all);
    mDismiss->object().SetActive(all);
    Find(sCountdownArea)->SetActive(all);

    // A wait that is already over would come out negative, so it is held at zero. For example 3725
    // seconds reads 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
    const int32_t s = std::max(0, manager.refreshRemainingTimes());
    At<Text>(Path(sCountdownArea, "CountdownText"))
        ->setText(GameManager::GetTextWithAppendText("@6002", " {0:00}:{1:00}:{2:00}",
                                                     {s / 3600, s / 60 % 60, s % 60}));

    Enable(mConfirm.Get(), !busy);
    Enable(mRefresh.Get(), !busy);
    Enable(mDismiss.Get(), !busy);
    Fit();
}

void TaskDisplayView::BindRow(RectTransform& row, CustomButton* button, const TaskNode& node, bool busy) {
    // Only a paid task gets the claimed look. One that is completed but unpaid keeps the open
    // colours, and both cases are written on each call because a row may have shown another task
    // before.
    const bool claimed = node.state() == TaskNode::State::getted;
    const TaskTemplate& task = *node.taskTemplate();
    Transform* backgroundNode = row.Find("TaskInfoBackground");
    Image* background = backgroundNode ? backgroundNode->object().GetComponent<Image>() : nullptr;
    if (!background)
        throw InvalidOperation("TaskDisplayPanel missing " + row.object().name() + "/TaskInfoBackground");
    background->setColor(claimed ? sClaimedRow : sOpenRow);
    const Color textColor = claimed ? Color::White() : sOpenText;

    Text* description = RowPart<Text>(row, background->object(), "DescriptionText");
    description->setText(node.description());
    description->setColor(textColor);
    RowPart<Text>(row, background->object(), "RewardAmountText")
        ->setText(GameManager::KM(task.gemRewardCount));
    // The progress text, the bar and the claimed mark are optional and skipped when absent, unlike
    // the parts above, which throw.
    if (Text* progress = QZUtils::FindComponent<Text>(&background->object(), "ProgressText")) {
        progress->setText(GameManager::K1(node.instanceValue()) + "/" + GameManager::K1(task.value));
        progress->setColor(textColor);
    }
    RectTransform* fill = nullptr;
    if (SceneObject* bar =
            QZUtils::FindObjectByNameInAllChildren(&background->object(), "ProgressBarBackground"))
        if (Transform* fillNode = bar->transform().Find("ProgressBarFill"))
            fill = dynamic_cast<RectTransform*>(fillNode);
    SetFill(fill, node.progress());

    if (Transform* mark = row.Find("ClaimedIcon")) mark->object().SetActive(claimed);
    if (button) {
        // A completed task awaiting payment shows neither this button nor the claimed mark.
        button->object().SetActive(node.state() == TaskNode::State::processing);
        Enable(button, !busy);
    }
}

void TaskDisplayView::Enable(CustomButton* button, bool enabled) {
    if (!button) return;
    if (button->enabled() != enabled) button->setEnabled(enabled);
    // Without a CanvasGroup only the button's own enabled state changes and nothing is dimmed.
    if (CanvasGroup* group = button->object().GetComponent<CanvasGroup>()) {
        group->setInteractable(enabled);
        group->setAlpha(enabled ? 1.0f : sDimmed);
    }
}

void TaskDisplayView::SetFill(RectTransform* fill, float progress) {
    if (!fill) return;
    const RectTransform* parent = fill->parentRectTransform();
    const Rect area = parent ? parent->rect() : fill->parentRect();
    // Both anchors meet at the parent's left middle, so the size delta set below is the fill's
    // real size and not an offset from a stretched one. The pivot on the left edge makes it grow
    // to the right only.
    fill->setAnchorMin(Vec2(0.0f, 0.5f));
    fill->setAnchorMax(Vec2(0.0f, 0.5f));
    fill->setPivot(Vec2(0.0f, 0.5f));
    fill->setAnchoredPosition(Vec2(0.0f, 0.0f));
    // In a parent 200 wide, a progress of 0.25 gives a fill of 50, and 1.3 is clamped to the full
    // 200.
    fill->setSizeDelta(Vec2(std::clamp(progress, 0.0f, 1.0f) * area.width, area.height));
}
