#pragma once
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

/// The game's root interface for tests: an overlay canvas named "Canvas" (what
/// QZUtils::RootCanvas finds) on a 1080 × 1920 screen at the 1080 × 1920 reference, with a
/// raycaster, and an event system to drive pointers through.
struct GameCanvas {
    explicit GameCanvas(World& world) {
        world.Service<Screen>().SetSize(1080, 1920);
        SceneObject* root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        Canvas::ForceUpdateCanvases(world);
    }

    RectTransform& rect() const { return canvas->rectTransform(); }

    /// An image centred on its anchor at `position` (canvas units), under the canvas by default.
    Image& MakeImage(const char* name, Transform* parent, Vec2 size, Vec2 position = {}) {
        SceneObject* o = canvas->world().CreateObject(name, parent ? parent : &rect());
        RectTransform& rt = o->UseTransform<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        Image* image = o->AddComponent<Image>();
        Canvas::ForceUpdateCanvases(canvas->world());
        return *image;
    }

    /// Screen pixels of a canvas point (the canvas's origin is the screen's centre).
    Vec2 ToScreen(Vec2 canvasPoint) const {
        return Vec2(540.0f, 960.0f) + canvasPoint * canvas->scaleFactor();
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};
