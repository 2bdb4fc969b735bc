#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class MoreGameGroup;
class RenderTexture;

/// A view showing a ready cross-promotion creative: its looping video, and the advertised game's
/// store page on a tap. The kinds derive from MoreGameViewGenericity.
class MoreGameView : public Component {
public:
    /// Raised when a view shows a creative; the manager reports "display".
    static Event<MoreGameGroup&> onDisplay;
    /// Raised when a view opens the store page; the manager reports "click".
    static Event<MoreGameGroup&> onClick;

    /// Marks the group displayed, counts one display in its period and saves it.
    virtual void Display(MoreGameGroup& group);
    /// Destroys the view's object at once.
    void Close();
    /// Opens the creative's store page (http and https only) and raises onClick; nothing without a group.
    void PresentStore();
    void SetText(std::string_view name, const std::string& text);

    /// The first direct child with exactly that name; never the parent itself.
    static SceneObject* Find(SceneObject* parent, std::string_view name);
    /// Find at this level first, then below each child in order, depth first.
    static SceneObject* FindAll(SceneObject* parent, std::string_view name);
    template <class C> C* FindComponent(std::string_view name) {
        SceneObject* found = FindAll(&object(), name);
        return found ? found->GetComponent<C>() : nullptr;
    }

    MoreGameGroup* group() const { return mMoreGameGroup.Get(); }
    const std::shared_ptr<RenderTexture>& videoTexture() const { return mVideoRT; }

protected:
    /// The video on "VideoPlayer": a temporary render texture of its rectangle in whole pixels,
    /// shown by its raw image, played into by its video player, looping, at once.
    void PlayVideo();
    /// Gives the temporary texture back to the pool.
    void ReleaseVideo();

    Ref<MoreGameGroup> mMoreGameGroup;
    std::shared_ptr<RenderTexture> mVideoRT;

private:
    static const bool sResetRegistered;
};
