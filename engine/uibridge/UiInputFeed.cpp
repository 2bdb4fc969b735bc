#include "engine/uibridge/UiInputFeed.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiService.h"

UiInputFeed::UiInputFeed(World& world) : mWorld(world) {
    // Input's hook must come first in the stage: it turns the queue into this frame's events.
    world.Service<Input>();
    world.Service<UiService>();
    mHook = world.loop().AddHook(FrameStage::Input, [this](float) { Feed(); });
}

UiInputFeed::~UiInputFeed() {
    mWorld.loop().RemoveHook(mHook);
}

void UiInputFeed::Feed() {
    const Input& input = mWorld.Service<Input>();
    UiService& ui = mWorld.Service<UiService>();
    for (const InputEvent& e : input.frameEvents()) {
        if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
            e.type == InputEventType::PointerUp)
            mPointer = e.position;
        // Asked again per event: a handler may switch the event system off or destroy it.
        EventSystem* events = ui.currentEventSystem();
        if (!events) continue;
        switch (e.type) {
        case InputEventType::PointerDown:
            events->PointerDown(e.position);
            break;
        case InputEventType::PointerMove:
            events->PointerMove(e.position);
            break;
        case InputEventType::PointerUp:
            events->PointerUp(e.position);
            break;
        case InputEventType::Scroll:
            events->Scroll(mPointer, e.scroll);
            break;
        case InputEventType::Text:
            events->TextInput(e.text);
            break;
        case InputEventType::Backspace:
            events->Backspace();
            break;
        case InputEventType::Enter:
            events->Submit();
            break;
        case InputEventType::BackDown:
        case InputEventType::BackUp:
            break;  // the back key is the game's, read from Input
        }
    }
}
