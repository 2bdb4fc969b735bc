/*
 * Gives UI tests a world with a canvas and the helpers to fill and drive it. A test places widgets
 * with MakeRect or MakeImage, calls Layout, then turns canvas points into pixels with ToScreen.
 * Click and Drag pass such pixels straight to the event system, without running a frame.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

/// A 1080 × 1920 screen with an overlay canvas (scaler at the 1080 × 1920 reference),
/// a raycaster and an event system.
class UiFixture : public ::testing::Test {
protected:
    // Set up in the constructor, so the canvas is ready before a derived fixture's SetUp runs,
    // even one that does not call the base.
    UiFixture() {
        world.Service<Screen>().SetSize(1080, 1920);
        SceneObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    RectTransform& canvasRect() { return canvas->rectTransform(); }

    /// A rect centred on its anchor point with the given size and position.
    RectTransform& MakeRect(const char* name, Transform* parent, Vec2 size, Vec2 position = {},
                            Vec2 anchor = {0.5f, 0.5f}) {
        SceneObject* o = world.CreateObject(name, parent ? parent : &canvasRect());
        RectTransform& rt = o->UseTransform<RectTransform>();
        // With both anchors on one point, the size delta is the rect's whole size.
        rt.setAnchorMin(anchor);
        rt.setAnchorMax(anchor);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }

    Image& MakeImage(const char* name, Transform* parent, Vec2 size, Vec2 position = {}) {
        RectTransform& rt = MakeRect(name, parent, size, position);
        return *rt.object().AddComponent<Image>();
    }

    void Layout() { Canvas::ForceUpdateCanvases(world); }

    /// Screen pixels of a canvas point (the canvas's origin is the screen's centre).
    Vec2 ToScreen(Vec2 canvasPoint) {
        // 540, 960 is half of the 1080 × 1920 screen, so this holds while a test leaves that size
        // alone: at scale 1, {0, 300} becomes (540, 1260).
        const float s = canvas->scaleFactor();
        return Vec2(540.0f, 960.0f) + canvasPoint * s;
    }

    void Click(Vec2 screen) {
        events->PointerDown(screen);
        events->PointerUp(screen);
    }

    // Five steps from x 0 to 100 move to 20, 40, 60, 80 and 100, so the last move is already at
    // the release point.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        events->PointerDown(from);
        for (int i = 1; i <= steps; ++i)
            events->PointerMove(Vec2::LerpUnclamped(from, to, float(i) / float(steps)));
        events->PointerUp(to);
    }

    World world;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventSystem* events = nullptr;
};
