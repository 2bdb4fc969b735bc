#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class Button;
class RectTransform;
class Text;

/// The start-up gate's retry-or-quit dialog, built once from the compliance dialog
/// template on its own persistent overlay canvas (sorting order 1100, above the
/// notice) and reused. While visible it keeps its panel inside the safe area.
class ZelvoStartupDialog : public Component {
public:
    static constexpr int sSortingOrder = 1100;

    /// A new dialog, hidden. Throws InvalidOperation when the template or a node is missing.
    static ZelvoStartupDialog* Create(std::function<void()> onRetry, std::function<void()> onQuit);

    void Initialize(std::function<void()> onRetry, std::function<void()> onQuit);
    /// The button at `path`, its authored click listeners replaced by one calling `callback`.
    Button* BindButton(const std::string& path, const std::string& label, std::function<void()> callback);
    void Show(const std::string& heading, const std::string& body, bool allowRetry);
    void Hide();
    void Close();
    /// Centres the panel in the safe area and scales it to 90 % × 92 % of it.
    void Fit();

    /// The component on the node at `path` below the dialog; throws InvalidOperation
    /// "ZelvoStartupDialog missing " + path.
    template <class T> T* At(const std::string& path) const {
        Transform* node = transform().Find(path);
        T* found = node ? node->object().GetComponent<T>() : nullptr;
        if (!found) throw InvalidOperation("ZelvoStartupDialog missing " + path);
        return found;
    }

    bool visible() const;
    SceneObject* canvasObject() const { return mCanvasObject.Get(); }
    Text* title() const;
    Text* message() const;
    Button* retryButton() const;
    RectTransform* frame() const;

    void Update(float dt) override;

private:
    Ref<SceneObject> mCanvasObject;
    Ref<RectTransform> mFrame;  // "PanelBackground"
    Vec2 mFrameSize;            // its authored size, canvas units
    // What the last fit was made for: the safe area and the dialog's own rect. A frame with the
    // same of both keeps the layout untouched rather than marking it changed again.
    std::optional<std::pair<Rect, Rect>> mFittedFor;
    Ref<Text> mTitle;
    Ref<Text> mMessage;
    Ref<Button> mRetryButton;
};
