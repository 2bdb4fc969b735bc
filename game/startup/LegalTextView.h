#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/app/shell/PopupView.h"

class RectTransform;
class ScrollRect;

/// What the privacy policy and the user agreement share: a full-screen reading view over a
/// host that closing destroys (no popup entrance), a long text scrolling in a clipped
/// viewport, toolkit buttons with their listeners replaced, and the panel fitted into the
/// safe area every frame at 0.9 / 0.92.
class LegalTextView : public PopupView {
public:
    /// The toolkit button this node takes clicks through, with `callback` its only listener; a
    /// CustomButton on the node stays off so a tap is not answered twice.
    static void Bind(SceneObject& node, std::function<void()> callback);
    /// Anchors 0 to 1, offsets 0, scale 1.
    static void Stretch(RectTransform& rect);
    /// Centres and scales the panel into the safe area; leaves it where it is when there is no
    /// canvas above or the safe area misses the view.
    void Fit();
    void LateUpdate(float dt) override;

    bool resolved() const { return mResolved; }
    SceneObject* host() const { return mHost.Get(); }

protected:
    static constexpr float sTextMargin = 20.0f;   // canvas units kept free beside the text
    static constexpr float sTextPadding = 30.0f;  // below the text's last line
    static constexpr float sScrollSensitivity = 45.0f;

    /// The frame found, touch catching set and the panel centred; `host` is what closing removes.
    void InitializeLegal(SceneObject* host);
    /// The object at `path` below the panel; throws InvalidOperation "<Layout> missing <path>".
    SceneObject* PanelFind(std::string_view path) const;
    template <class T> T* At(std::string_view path) const {
        if (T* found = PanelFind(path)->GetComponent<T>()) return found;
        throw InvalidOperation(MissingText(path));
    }
    /// Moves the text at `contentPath` into a new clipped viewport and makes it scroll,
    /// starting at the top; an empty `description` keeps the authored text.
    ScrollRect* BuildScrollingContent(const std::string& description, std::string_view contentPath,
                                      std::string_view viewportName);
    /// Destroys the host; the view goes with it.
    void CloseHost();

    bool mResolved = false;

private:
    Ref<SceneObject> mHost;
};
