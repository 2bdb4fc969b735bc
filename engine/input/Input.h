#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"

class World;

/// This frame's input: one pointer (the mouse is the finger; multi-touch is off), the
/// wheel, typed text and the back key. Events pushed by the host or played from a script
/// take effect at the next frame's input stage, in order, so a press and release inside one
/// frame are both seen.
class Input final : public WorldService {
public:
    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues an event for the next input stage (hosts call this from their event pump).
    void Push(InputEvent event);
    /// Plays script on the frames it names; replaces any earlier script.
    void SetScript(ScriptedInput script);

    /// The pointer went down during this frame.
    bool pointerDown() const { return mDown; }
    /// The pointer is down now.
    bool pointerHeld() const { return mHeld; }
    /// The pointer went up during this frame.
    bool pointerUp() const { return mUp; }
    /// 1 while the pointer is down, or when it went down or up this frame; else 0.
    int touchCount() const { return (mHeld || mDown || mUp) ? 1 : 0; }
    /// Whether a phone build tracks more than one finger. Recorded as the game sets it; the
    /// desktop mouse is one pointer either way.
    bool multiTouchEnabled() const { return mMultiTouchEnabled; }
    void setMultiTouchEnabled(bool enabled) { mMultiTouchEnabled = enabled; }
    /// Screen pixels from the bottom left; the last known place.
    Vec2 pointerPosition() const { return mPosition; }
    /// Pixels moved since the previous frame.
    Vec2 pointerDelta() const { return mPosition - mPreviousPosition; }
    /// Wheel notches this frame.
    Vec2 scrollDelta() const { return mScroll; }
    /// Text typed this frame (UTF-8).
    const std::string& inputString() const { return mText; }
    int backspaceCount() const { return mBackspaces; }
    bool enterPressed() const { return mEnter; }
    /// The back key (Esc) was released this frame.
    bool backPressed() const { return mBackUp; }
    bool backHeld() const { return mBackHeld; }

    /// Everything applied this frame, in order: the interface toolkit walks it for
    /// press, drag and release.
    const std::vector<InputEvent>& frameEvents() const { return mFrameEvents; }

private:
    void BeginFrame();
    void Apply(const InputEvent& e);

    World& mWorld;
    int mHook = 0;
    std::vector<InputEvent> mQueue;
    std::optional<ScriptedInput> mScript;
    std::vector<InputEvent> mFrameEvents;
    Vec2 mPosition;
    Vec2 mPreviousPosition;
    Vec2 mScroll;
    std::string mText;
    int mBackspaces = 0;
    bool mDown = false;
    bool mHeld = false;
    bool mUp = false;
    bool mEnter = false;
    bool mBackUp = false;
    bool mBackHeld = false;
    bool mMultiTouchEnabled = true;  // phones track every finger unless told otherwise
};
