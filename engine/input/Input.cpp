/*
 * Turns queued events into the state that the getters report for one frame. The constructor hooks
 * BeginFrame into the loop's input stage, where it clears the per-frame values, adds the script's
 * events and applies the queue in order. Held flags and the pointer position carry over between
 * frames.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

Input::Input(World& world) : mWorld(world) {
    mHook = world.loop().AddHook(FrameStage::Input, [this](float) { BeginFrame(); });
}

Input::~Input() {
    mWorld.loop().RemoveHook(mHook);
}

void Input::Push(InputEvent event) {
    mQueue.push_back(std::move(event));
}

void Input::SetScript(ScriptedInput script) {
    mScript = std::move(script);
}

void Input::BeginFrame() {
    // Saved before any event applies, so pointerDelta covers all of the frame's moves together.
    mPreviousPosition = mPosition;
    mScroll = Vec2::Zero();
    mText.clear();
    mBackspaces = 0;
    mDown = mUp = mEnter = mBackUp = false;
    mFrameEvents.clear();
    // Scripted events land behind those the host has already pushed.
    if (mScript)
        for (const InputEvent& e : mScript->EventsFor(mWorld.clock().frameCount()))
            mQueue.push_back(e);
    std::vector<InputEvent> queue;
    queue.swap(mQueue);
    for (const InputEvent& e : queue)
        Apply(e);
    mFrameEvents = std::move(queue);
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::PointerDown:
        mPosition = e.position;
        // A second press while held raises no new pointerDown.
        if (!mHeld) mDown = true;
        mHeld = true;
        break;
    case InputEventType::PointerMove:
        mPosition = e.position;
        break;
    case InputEventType::PointerUp:
        mPosition = e.position;
        if (mHeld) mUp = true;
        mHeld = false;
        break;
    case InputEventType::Scroll:
        mScroll += e.scroll;
        break;
    case InputEventType::Text:
        mText += e.text;
        break;
    case InputEventType::Backspace:
        ++mBackspaces;
        break;
    case InputEventType::Enter:
        mEnter = true;
        break;
    case InputEventType::BackDown:
        mBackHeld = true;
        break;
    case InputEventType::BackUp:
        // A release counts only after a press was seen.
        if (mBackHeld) mBackUp = true;
        mBackHeld = false;
        break;
    }
}
