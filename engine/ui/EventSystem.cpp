/*
 * Keeps the state of one pointer in mData and turns raw positions into enter, exit, press, click,
 * drag and scroll calls. Each pointer entry point first raycasts through Move, then resolves
 * handlers upward from the top hit object. PointerDown records the press and drag targets that
 * PointerMove and PointerUp use until release. Text goes to the selected object, which a press
 * also updates. Handlers receive the shared mData, so the order in which its fields are set is
 * visible to them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiService.h"

EventSystem* EventSystem::Current(World& world) {
    UiService* ui = world.FindService<UiService>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    world().Service<UiService>().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    if (UiService* ui = world().FindService<UiService>()) ui->RemoveEventSystem(this);
    // A disabled system forgets its press so a later enable starts clean.
    mPressed = false;
    mData = PointerEventData{};
}

void EventSystem::OnDestroy() {
    OnDisable();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
    return world().Service<UiService>().Raycast(screenPosition);
}

void EventSystem::Move(Vec2 position) {
    // The delta must be taken before the stored position is overwritten.
    mData.delta = position - mData.position;
    mData.position = position;
    const auto hits = RaycastAll(position);
    mData.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::HandleEnterExit(SceneObject* entered) {
    SceneObject* old = mData.pointerEnter.Get();
    if (old == entered) return;
    // Objects above both keep the pointer; the rest of the old chain exits and the new chain enters.
    auto chain = [](SceneObject* o) {
        // Lists the object first and then its ancestors up to the root; null gives an empty list.
        std::vector<SceneObject*> out;
        for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            out.push_back(&t->object());
        return out;
    };
    const auto oldChain = chain(old);
    const auto newChain = chain(entered);
    // Moving from button A to button B under the same panel exits A and enters B. Both loops stop
    // at the panel, which gets no call.
    for (SceneObject* o : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        ExecuteEvents::Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(mData); });
    }
    // Set between the two loops, so exit handlers still see the old object and enter handlers the
    // new one.
    mData.pointerEnter = entered;
    for (SceneObject* o : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) break;
        ExecuteEvents::Execute<PointerEnterHandler>(o,
                                                    [&](PointerEnterHandler& h) { h.OnPointerEnter(mData); });
    }
}

void EventSystem::PointerDown(Vec2 position, int button) {
    if (!isActiveAndEnabled()) return;
    if (mPressed) PointerUp(mData.position);  // a lost release: finish the old press first
    mData.position = position;
    Move(position);
    mData.delta = Vec2::Zero();
    mData.button = button;
    mData.pressPosition = position;
    mData.pointerPressRaycast = mData.pointerCurrentRaycast;
    mData.used = false;
    mData.dragging = false;
    // Reset before the handlers run, so one that clears it during this press makes the first move
    // start the drag.
    mData.useDragThreshold = true;
    mData.eligibleForClick = true;
    SceneObject* hit = mData.pointerCurrentRaycast.object.Get();
    HandleEnterExit(hit);
    // Cleared first so that a press on nothing, or outside a canvas, does not keep the camera of
    // the previous press.
    mData.pressEventCamera.reset();
    if (Graphic* g = mData.pointerCurrentRaycast.graphic.Get())
        if (Canvas* c = g->canvas()) mData.pressEventCamera = c->eventCamera();

    // A press with no text handler at or above the hit selects null, which deselects the current
    // field.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<TextInputHandler>(hit));
    SceneObject* press = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        hit, [&](PointerDownHandler& h) { h.OnPointerDown(mData); });
    // An object that takes clicks but not downs still becomes the press target, otherwise
    // PointerUp could not match it for a click.
    if (!press) press = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    mData.pointerPress = press;
    mData.rawPointerPress = hit;
    SceneObject* drag = ExecuteEvents::GetEventHandler<DragHandler>(hit);
    mData.pointerDrag = drag;
    mPressed = true;
    if (drag)
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(mData); });
}

void EventSystem::PointerMove(Vec2 position) {
    if (!isActiveAndEnabled()) return;
    Move(position);
    HandleEnterExit(mData.pointerCurrentRaycast.object.Get());
    // Hovering ends here; what follows needs a press and a drag target.
    if (!mPressed) return;
    SceneObject* drag = mData.pointerDrag.Get();
    if (!drag) return;
    if (!mData.dragging) {
        const float threshold = float(mDragThreshold);
        // Compares squared lengths to avoid a square root. With the default threshold of 10, a
        // move of (6, 8) gives 100, which is not below 100, so the drag begins.
        if (mData.useDragThreshold && (position - mData.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        // Runs before the dragging flag is set, so OnBeginDrag still reads dragging as false.
        ExecuteEvents::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(mData); });
        mData.dragging = true;
    }
    // Once something else drags, the pressed object lets go and will not be clicked.
    if (SceneObject* press = mData.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(mData); });
        // Pressing a button inside a draggable list ends up here once the list drags. An object
        // that is both press and drag target skips this block and stays eligible for a click.
        mData.eligibleForClick = false;
        mData.pointerPress.Reset();
        mData.rawPointerPress.Reset();
    }
    // Read again because the handlers above may have changed the target, for instance by disabling
    // this system, which resets mData.
    if ((drag = mData.pointerDrag.Get()))
        ExecuteEvents::Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(mData); });
}

void EventSystem::PointerUp(Vec2 position) {
    if (!isActiveAndEnabled() || !mPressed) return;
    Move(position);
    // Cleared before any handler runs, so a nested PointerUp returns at the guard. Handlers then
    // run in the order up, click, end drag, exit.
    mPressed = false;
    SceneObject* press = mData.pointerPress.Get();
    ExecuteEvents::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(mData); });
    SceneObject* over = mData.pointerCurrentRaycast.object.Get();
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // Compares click handlers rather than hit objects: pressing a button's label and releasing on
    // its icon still clicks the button. Releasing over another handler does not.
    if (press && press == clickTarget && mData.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(press,
                                                    [&](PointerClickHandler& h) { h.OnPointerClick(mData); });
    if (SceneObject* drag = mData.pointerDrag.Get(); drag && mData.dragging)
        ExecuteEvents::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(mData); });
    // The press fields stay filled until the handlers above have read them.
    mData.eligibleForClick = false;
    mData.dragging = false;
    mData.pointerPress.Reset();
    mData.rawPointerPress.Reset();
    mData.pointerDrag.Reset();
    // The pointer is a finger: lifting it leaves whatever it was over.
    HandleEnterExit(nullptr);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    if (!isActiveAndEnabled()) return;
    // Refreshes the hit object but sends no enter or exit calls.
    Move(position);
    mData.scrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(mData.pointerCurrentRaycast.object.Get(),
                                                   [&](ScrollHandler& h) { h.OnScroll(mData); });
    // The steps belong to this one event, so later events do not see them.
    mData.scrollDelta = Vec2::Zero();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = mSelected.Get();
    if (old == object) return;
    // Stored before OnDeselect runs, so the handler sees the new selection, and selecting the same
    // object again from there returns early.
    mSelected = object;
    ExecuteEvents::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::TextInput(std::string_view utf8) {
    if (!isActiveAndEnabled()) return;
    // Goes to the selected object alone without climbing to its parents; with nothing selected,
    // Execute does nothing.
    ExecuteEvents::Execute<TextInputHandler>(mSelected.Get(),
                                             [&](TextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::Backspace() {
    if (!isActiveAndEnabled()) return;
    ExecuteEvents::Execute<TextInputHandler>(mSelected.Get(), [](TextInputHandler& h) { h.OnBackspace(); });
}

void EventSystem::Submit() {
    if (!isActiveAndEnabled()) return;
    ExecuteEvents::Execute<TextInputHandler>(mSelected.Get(), [](TextInputHandler& h) { h.OnSubmit(); });
}
