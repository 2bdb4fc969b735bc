#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"

class CustomButton;

/// The base of the views popups lay out over their templates. Initialize in a subclass calls
/// InitializeView first, then finds its children with At and binds its buttons with
/// BindButton. While initialised the frame ("PanelBackground") is fitted to the screen's safe
/// area late in each frame: centred and scaled by the smaller of the two shares given.
class PopupView : public Component {
public:
    static constexpr const char* sFrameName = "PanelBackground";

    RectTransform* frame() const { return mFrame.Get(); }
    /// The frame's size as the template authored it, canvas units.
    Vec2 frameSize() const { return mFrameSize; }
    bool initialized() const { return mInitialized; }

    /// Centres and scales the frame into the safe area; nothing when the area is empty.
    void FitToSafeArea();

    void LateUpdate(float dt) override;

protected:
    /// Hit testing off but for the dimmer, the view stretched over its parent at scale 1, the
    /// frame found with its authored size and its image hit-tested. `fitWidth` and `fitHeight`
    /// are the shares of the safe area the frame may take.
    void InitializeView(float fitWidth = 0.9f, float fitHeight = 0.92f);

    /// The object at `path` below the view; throws InvalidOperation "<Layout> missing <path>".
    SceneObject* Find(std::string_view path) const;
    /// That component on the object at `path`; throws as Find does when either is missing.
    template <class T> T* At(std::string_view path) const {
        if (T* found = Find(path)->GetComponent<T>()) return found;
        throw InvalidOperation(MissingText(path));
    }
    /// The template's own button off, the object's graphic hit-tested, a CustomButton (added
    /// when missing) calling `callback` on click.
    CustomButton* BindButton(std::string_view path, std::function<void()> callback);
    /// The text of a missing node's error; views whose messages name the layout otherwise
    /// override it.
    virtual std::string MissingText(std::string_view path) const;

private:
    Ref<RectTransform> mFrame;
    Vec2 mFrameSize;
    float mFitWidth = 0.9f;
    float mFitHeight = 0.92f;
    bool mInitialized = false;
};
