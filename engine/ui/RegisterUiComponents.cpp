/*
 * Connects the interface component classes to a world's ComponentRegistry, so that text names in
 * templates and scenes lead to component types, their fields and their enum values.
 * RegisterUiComponents does no reading itself; it fills the registry with member pointers,
 * accessor pairs and three callbacks. ReadRectBlock turns a node's "rect" JSON into a rect
 * transform, ReadSprite resolves an image's sprite through its atlas, and CopyRect carries a rect
 * transform over to a clone. Small generic lambdas bind the fields of a shared base class once and
 * hand the registration back, so each component can chain its own fields after them.
 */
#include "engine/ui/RegisterUiComponents.h"

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldReadContext.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlasAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Shared by Text's "alignment" and the layout groups' "childAlignment", so a renamed string
// changes both. The vector is built during static initialisation, so RegisterUiComponents must not
// run from another file's static initialiser, where this table might still be empty.
const std::vector<std::pair<std::string, TextAnchor>> sAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Pairs a JSON key with the setter that takes its value, so one loop can serve the whole table.
// Only setters with this exact shape fit: one Vec2 by value and no result.
struct RectKey {
    const char* name;
    void (RectTransform::*set)(Vec2);
};
// "position" is the anchored position and "size" the size delta (the size beyond the anchors'
// span). Applied in this order whatever the file's order: both depend on the anchors and the
// pivot, and the offsets change both.
const RectKey sRectKeys[] = {
    {"anchorMin", &RectTransform::setAnchorMin},
    {"anchorMax", &RectTransform::setAnchorMax},
    {"pivot", &RectTransform::setPivot},
    {"size", &RectTransform::setSizeDelta},
    {"position", &RectTransform::setAnchoredPosition},
    {"offsetMin", &RectTransform::setOffsetMin},
    {"offsetMax", &RectTransform::setOffsetMax},
};

/// The node's "rect" block: makes its transform a rect transform and applies each value
/// given; bad values keep their defaults and are all reported in `error`.
bool ReadRectBlock(SceneObject& node, const nlohmann::json& block, std::string& error) {
    // A node with a rect block is an interface node even when the block is bad.
    RectTransform& rect = node.UseTransform<RectTransform>();
    // Without a "position" the node sits on its anchor point; its plain transform's place, taken
    // while the parent's rect was already off-centre, would read as a move away from it.
    rect.setAnchoredPosition(Vec2::Zero());
    // By now the node already has its rect transform at anchored position zero, so a block of the
    // wrong type still leaves a usable node behind.
    if (!block.is_object()) return FieldCodec::Expected("object", block, error);
    std::string problems;
    // Joins the problems into one line: "a" followed by "b" gives "a; b", with no separator before
    // the first.
    auto report = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    // This pass only looks for keys missing from the table and applies nothing. The pass after it
    // walks the table instead of the block, so it would never notice a misspelt key.
    for (const auto& [key, value] : block.items()) {
        bool known = false;
        // The key is a std::string, so == compares the characters with the table's C string, not
        // the pointers.
        for (const RectKey& k : sRectKeys)
            known = known || key == k.name;
        if (!known) report("unknown key \"" + key + "\"; ignored");
    }
    // Walking the table is what fixes the order: a block that lists "position" before "pivot"
    // still gets its pivot set first. A key that is absent is skipped, and its setter is not
    // called.
    for (const RectKey& k : sRectKeys) {
        const auto it = block.find(k.name);
        if (it == block.end()) continue;
        // Both are fresh for each key, so a failed read cannot pass a half-read value or an old
        // message on to the next one.
        Vec2 v;
        std::string valueError;
        if (FieldCodec::Read(*it, v, valueError))
            (rect.*k.set)(v);
        else
            report(std::string("\"") + k.name + "\": " + valueError + "; kept its default");
    }
    // Overwrites whatever the caller had in `error`, with an empty string on success. The result
    // is true exactly when that text is empty, so one unknown key is enough for false even though
    // the good values have been applied.
    error = problems;
    return problems.empty();
}

// An image's sprite: {"atlas": atlas resource path, "name": sprite name}, or null for none.
bool ReadSprite(const nlohmann::json& value, SpriteHandle& sprite, FieldReadContext& context,
                std::string& error) {
    // An explicit null is a valid value that clears the sprite, unlike a missing "atlas" or
    // "name", which is an error.
    if (value.is_null()) {
        sprite.reset();
        return true;
    }
    // For a value that is not an object both lookups become end(), so the single test below covers
    // a wrong type, a missing key and a member that is not a string.
    const auto atlasPath = value.is_object() ? value.find("atlas") : value.end();
    const auto name = value.is_object() ? value.find("name") : value.end();
    // The end() tests must stay in front of the is_string() calls, because || stops at the first
    // true operand and an end iterator must not be dereferenced.
    if (atlasPath == value.end() || name == value.end() || !atlasPath->is_string() || !name->is_string())
        return FieldCodec::Expected("{\"atlas\": path, \"name\": sprite}", value, error);
    // get_ref reads the string in place without a copy. It throws when the JSON type differs, so
    // it depends on the is_string() checks above.
    const auto atlas = context.resources().Load<SpriteAtlasAsset>(atlasPath->get_ref<const std::string&>());
    if (!atlas) {
        error = "sprite atlas \"" + atlasPath->get<std::string>() + "\" does not load";
        return false;
    }
    // The handle is assigned before it is tested, so an unknown sprite name leaves the caller with
    // an empty handle. The earlier failures return without touching it.
    sprite = atlas->atlas()->GetSprite(name->get_ref<const std::string&>());
    if (!sprite) {
        error = "sprite atlas \"" + atlasPath->get<std::string>() + "\" has no sprite \"" +
                name->get<std::string>() + "\"";
        return false;
    }
    return true;
}

// Gives the clone's node a rect transform and sets its values in the same order as sRectKeys:
// anchors, pivot, size, then position. The offsets need no copy of their own, since setting them
// only changes size and position.
void CopyRect(const Transform& original, SceneObject& copy) {
    // The cast is unchecked. It relies on this function being registered under
    // typeid(RectTransform), so it must not be registered for a transform type that does not
    // derive from it.
    const auto& from = static_cast<const RectTransform&>(original);
    RectTransform& to = copy.UseTransform<RectTransform>();
    to.setAnchorMin(from.anchorMin());
    to.setAnchorMax(from.anchorMax());
    to.setPivot(from.pivot());
    to.setSizeDelta(from.sizeDelta());
    to.setAnchoredPosition(from.anchoredPosition());
}

}  // namespace

// Each Register call names one component type, and the calls chained to it describe its values.
// Field takes a data member, so no setter is named in the binding; Property and the accessor form
// of Enum go through methods. The compiler checks the member pointers but not the strings, and
// changing a string changes what files have to say.
void RegisterUiComponents(World& world) {
    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    registry.SetBlockHandler("rect", ReadRectBlock);
    registry.SetTransformCopier(typeid(RectTransform), CopyRect);

    // The render mode is stored in files by name, not by number, so reordering the RenderMode enum
    // does not alter the meaning of existing files.
    registry.Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::mRenderMode,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
               {"WorldSpace", RenderMode::WorldSpace}})
        // A camera canvas names its camera's node: the component there the render area registers
        // as "Camera" (this area does not know the type itself).
        .Property(
            "worldCamera",
            [](const Canvas& c) -> SceneObject* {
                // Returns the node that holds the camera, not the camera component, so that the
                // getter and the setter below deal in the same kind of value. Without a camera it
                // returns null.
                return c.worldCamera() ? &c.worldCamera()->object() : nullptr;
            },
            [](Canvas& c, SceneObject* node) {
                // Stays null when no node is given or when the node has no "Camera" component, and
                // the canvas's camera is then cleared instead of keeping its former value.
                Component* camera = nullptr;
                if (node)
                    for (const auto& component : node->components())
                        if (component && component->type().name == "Camera") {
                            // The first match wins. The canvas is handed a plain pointer, while
                            // the node's component list goes on holding the component.
                            camera = component.get();
                            break;
                        }
                c.setWorldCamera(camera);
            })
        .Field("planeDistance", &Canvas::mPlaneDistance)
        .Field("sortingOrder", &Canvas::mSortingOrder)
        .Field("overrideSorting", &Canvas::mOverrideSorting);
    // Two spellings here differ only in their first letter: "matchWidthOrHeight" is the field
    // bound to mMatch, while "MatchWidthOrHeight" is one of the values of "screenMatchMode".
    // "scaleFactor" is bound to mConstantScale.
    registry.Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::mMode,
              {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::mReference)
        .Enum("screenMatchMode", &CanvasScaler::mMatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::mMatch)
        .Field("scaleFactor", &CanvasScaler::mConstantScale);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::mAlpha)
        .Field("interactable", &CanvasGroup::mInteractable)
        .Field("blocksRaycasts", &CanvasGroup::mBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::mIgnoreParentGroups);
    registry.Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::mIgnoreReversed);
    registry.Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::mDragThreshold);

    // Lambdas share this function's access to the classes' fields.
    auto graphic = [](auto&& type) -> decltype(auto) {
        // The members belong to Graphic, and a pointer to a base class member also works on Image,
        // RawImage and Text. The decltype(auto) result passes on exactly what the last Field call
        // returns; plain auto would turn a returned reference into a copy, and later calls in the
        // chain would act on that copy.
        return type.Field("color", &Graphic::mColor).Field("raycastTarget", &Graphic::mRaycastTarget);
    };
    // "sprite" needs a reader of its own because its JSON names two things, an atlas and a sprite
    // inside it. The std::function spells out the reader's full signature, including the context
    // through which ReadSprite loads the atlas.
    graphic(registry.Register<Image>("Image"))
        .Field("sprite", &Image::mSprite,
               std::function<bool(const nlohmann::json&, SpriteHandle&, FieldReadContext&, std::string&)>(
                   ReadSprite))
        .Enum("type", &Image::mType,
              {{"Simple", ImageType::Simple},
               {"Sliced", ImageType::Sliced},
               {"Tiled", ImageType::Tiled},
               {"Filled", ImageType::Filled}})
        .Field("preserveAspect", &Image::mPreserveAspect)
        .Field("fillCenter", &Image::mFillCenter)
        .Enum("fillMethod", &Image::mFillMethod,
              {{"Horizontal", FillMethod::Horizontal},
               {"Vertical", FillMethod::Vertical},
               {"Radial360", FillMethod::Radial360}})
        .Field("fillAmount", &Image::mFillAmount)
        .Field("fillOrigin", &Image::mFillOrigin)
        .Field("fillClockwise", &Image::mFillClockwise)
        .Field("alphaHitTestMinimumThreshold", &Image::mAlphaThreshold);
    // "texture" is bound to a path member, so reading it stores text, whereas an Image's "sprite"
    // is resolved to a handle while it is being read.
    graphic(registry.Register<RawImage>("RawImage")).Field("texture", &RawImage::mTexturePath);
    // Apart from "font" and the two shared Graphic fields, every value goes through Text's own
    // getter and setter. Binding the data members instead would bypass whatever those setters do
    // on a change.
    graphic(registry.Register<Text>("Text"))
        .Property("text", &Text::text, &Text::setText)
        .Field("font", &Text::mFontName)
        .Property("fontSize", &Text::fontSize, &Text::setFontSize)
        .Enum("fontStyle", &Text::fontStyle, &Text::setFontStyle,
              {{"Normal", FontStyle::Normal},
               {"Bold", FontStyle::Bold},
               {"Italic", FontStyle::Italic},
               {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .Enum("alignment", &Text::alignment, &Text::setAlignment, sAnchors)
        .Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .Property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
        .Enum("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
        .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit)
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize)
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize);

    // Binds what the five interactive controls inherit from Selectable: Button, Toggle, Slider,
    // Scrollbar and InputField. A field added here becomes available on all of them at once, so
    // its key must not clash with one that a control chains afterwards.
    auto selectable = [](auto&& type) -> decltype(auto) {
        return type.Field("interactable", &Selectable::mInteractable)
            .Enum("transition", &Selectable::mTransition,
                  {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint}})
            .Field("targetGraphic", &Selectable::mTargetGraphic);
    };
    // Button adds no values of its own, so the chain ends with the shared ones.
    selectable(registry.Register<Button>("Button"));
    // "graphic" is the toggle's own member and separate from the shared "targetGraphic", so a
    // template can point the two at different graphics.
    selectable(registry.Register<Toggle>("Toggle"))
        .Field("isOn", &Toggle::mIsOn)
        .Field("graphic", &Toggle::mGraphic)
        .Field("group", &Toggle::mGroup);
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::mAllowSwitchOff);
    // SliderDirection and ScrollbarDirection are separate enum types with the same four names,
    // which is why each control has its own table. A new direction has to be added to both.
    selectable(registry.Register<Slider>("Slider"))
        .Field("fillRect", &Slider::mFill)
        .Field("handleRect", &Slider::mHandle)
        .Enum("direction", &Slider::mDirection,
              {{"LeftToRight", SliderDirection::LeftToRight},
               {"RightToLeft", SliderDirection::RightToLeft},
               {"BottomToTop", SliderDirection::BottomToTop},
               {"TopToBottom", SliderDirection::TopToBottom}})
        .Field("minValue", &Slider::mMin)
        .Field("maxValue", &Slider::mMax)
        .Field("wholeNumbers", &Slider::mWholeNumbers)
        .Field("step", &Slider::mStep)
        .Field("value", &Slider::mValue);
    selectable(registry.Register<Scrollbar>("Scrollbar"))
        .Field("handleRect", &Scrollbar::mHandle)
        .Enum("direction", &Scrollbar::mDirection,
              {{"LeftToRight", ScrollbarDirection::LeftToRight},
               {"RightToLeft", ScrollbarDirection::RightToLeft},
               {"BottomToTop", ScrollbarDirection::BottomToTop},
               {"TopToBottom", ScrollbarDirection::TopToBottom}})
        .Field("value", &Scrollbar::mValue)
        .Field("size", &Scrollbar::mSize);
    // "text" is bound to the data member here, while the Text component's "text" goes through
    // setText. Code that has to react to a text read from a file therefore cannot rely on a setter
    // call made by this binding.
    selectable(registry.Register<InputField>("InputField"))
        .Field("text", &InputField::mText)
        .Field("characterLimit", &InputField::mCharacterLimit)
        .Enum("contentType", &InputField::mContentType,
              {{"Standard", InputContentType::Standard},
               {"IntegerNumber", InputContentType::IntegerNumber},
               {"DecimalNumber", InputContentType::DecimalNumber},
               {"Alphanumeric", InputContentType::Alphanumeric},
               {"Name", InputContentType::Name},
               {"EmailAddress", InputContentType::EmailAddress},
               {"Password", InputContentType::Password},
               {"Pin", InputContentType::Pin}})
        .Field("textComponent", &InputField::mTextComponent)
        .Field("placeholder", &InputField::mPlaceholder);

    // One table for both scrollbars of a ScrollRect, so the horizontal and vertical settings
    // accept the same words.
    const std::vector<std::pair<std::string, ScrollbarVisibility>> visibility = {
        {"Permanent", ScrollbarVisibility::Permanent}, {"AutoHide", ScrollbarVisibility::AutoHide}};
    // The scrollbars are written straight into their members, not through setHorizontalScrollbar
    // and setVerticalScrollbar, so this binding attaches no listener. ScrollRect::OnCreate makes
    // up for that by passing bars that have no token yet to those setters.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::mContent)
        .Field("viewport", &ScrollRect::mViewport)
        .Field("horizontal", &ScrollRect::mHorizontal)
        .Field("vertical", &ScrollRect::mVertical)
        .Enum("movementType", &ScrollRect::mMovementType,
              {{"Unrestricted", MovementType::Unrestricted},
               {"Elastic", MovementType::Elastic},
               {"Clamped", MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::mElasticity)
        .Field("inertia", &ScrollRect::mInertia)
        .Field("decelerationRate", &ScrollRect::mDecelerationRate)
        .Field("scrollSensitivity", &ScrollRect::mScrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::mHorizontalBar)
        .Field("verticalScrollbar", &ScrollRect::mVerticalBar)
        .Enum("horizontalScrollbarVisibility", &ScrollRect::mHorizontalVisibility, visibility)
        .Enum("verticalScrollbarVisibility", &ScrollRect::mVerticalVisibility, visibility);

    registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::mShowMaskGraphic);
    // No values are bound; the registration just makes the type known by name.
    registry.Register<RectMask>("RectMask");
    // Outline takes the same member pointers as Shadow, which works because they name members of a
    // base class or of the class itself. Both types are registered under their own names, so a
    // template can ask for either.
    auto shadow = [](auto&& type) -> decltype(auto) {
        return type.Field("effectColor", &Shadow::mColor)
            .Field("effectDistance", &Shadow::mDistance)
            .Field("useGraphicAlpha", &Shadow::mUseGraphicAlpha);
    };
    shadow(registry.Register<Shadow>("Shadow"));
    shadow(registry.Register<Outline>("Outline"));

    // C++ has no pointer to a member of a member, so padding().left cannot be bound with Field.
    // Each side gets a getter and a setter made from a pointer into RectPadding instead.
    auto layoutGroup = [](auto&& type) -> decltype(auto) {
        // Templates name each side; the group keeps them as one padding.
        auto side = [](int RectPadding::*member) {
            // The member pointer is captured by value, so the two lambdas stay valid after side()
            // has returned.
            return std::pair{[member](const LayoutGroup& g) { return g.padding().*member; },
                             [member](LayoutGroup& g, int v) {
                                 // Reads the whole padding, changes one side and writes it all
                                 // back. With left 0, right 0, top 4 and bottom 4, a "paddingLeft"
                                 // of 8 gives 8, 0, 4, 4. Starting from a new RectPadding would
                                 // lose the sides set before.
                                 RectPadding p = g.padding();
                                 p.*member = v;
                                 g.setPadding(p);
                             }};
        };
        const auto [getLeft, setLeft] = side(&RectPadding::left);
        const auto [getRight, setRight] = side(&RectPadding::right);
        const auto [getTop, setTop] = side(&RectPadding::top);
        const auto [getBottom, setBottom] = side(&RectPadding::bottom);
        return type.Property("paddingLeft", getLeft, setLeft)
            .Property("paddingRight", getRight, setRight)
            .Property("paddingTop", getTop, setTop)
            .Property("paddingBottom", getBottom, setBottom)
            .Enum("childAlignment", &LayoutGroup::mChildAlignment, sAnchors);
    };
    // Builds on layoutGroup, so rows and columns get the padding and alignment keys first and then
    // the fields they share. Capturing by reference is enough because both lambdas are used only
    // within this function.
    auto rowOrColumn = [&layoutGroup](auto&& type) -> decltype(auto) {
        return layoutGroup(type)
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::mSpacing)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::mForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::mForceExpandHeight)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::mControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::mControlHeight);
    };
    rowOrColumn(registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    rowOrColumn(registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // The grid uses layoutGroup directly and not rowOrColumn. Its "spacing" is GridLayoutGroup's
    // own member, a different one from the row and column member that has the same key.
    layoutGroup(registry.Register<GridLayoutGroup>("GridLayoutGroup"))
        .Field("cellSize", &GridLayoutGroup::mCellSize)
        .Field("spacing", &GridLayoutGroup::mSpacing)
        .Enum("startCorner", &GridLayoutGroup::mStartCorner,
              {{"UpperLeft", GridCorner::UpperLeft},
               {"UpperRight", GridCorner::UpperRight},
               {"LowerLeft", GridCorner::LowerLeft},
               {"LowerRight", GridCorner::LowerRight}})
        .Enum("startAxis", &GridLayoutGroup::mStartAxis,
              {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}})
        .Enum("constraint", &GridLayoutGroup::mConstraint,
              {{"Flexible", GridConstraint::Flexible},
               {"FixedColumnCount", GridConstraint::FixedColumnCount},
               {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::mConstraintCount);

    // Shared by both axes, so a fit mode added here can be named for width and height alike.
    const std::vector<std::pair<std::string, FitMode>> fits = {{"Unconstrained", FitMode::Unconstrained},
                                                               {"MinSize", FitMode::MinSize},
                                                               {"PreferredSize", FitMode::PreferredSize}};
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::mHorizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::mVerticalFit, fits);
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::mIgnoreLayout)
        .Field("minWidth", &LayoutElement::mMinWidth)
        .Field("minHeight", &LayoutElement::mMinHeight)
        .Field("preferredWidth", &LayoutElement::mPreferredWidth)
        .Field("preferredHeight", &LayoutElement::mPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::mFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::mFlexibleHeight)
        .Field("layoutPriority", &LayoutElement::mPriority);
    // A mode can be named in a file only if it has a row in this table, so a value added to
    // AspectMode needs one here too. The same holds for the other enums in this function.
    registry.Register<AspectRatioFitter>("AspectRatioFitter")
        .Enum("aspectMode", &AspectRatioFitter::mMode,
              {{"None", AspectMode::None},
               {"WidthControlsHeight", AspectMode::WidthControlsHeight},
               {"HeightControlsWidth", AspectMode::HeightControlsWidth},
               {"FitInParent", AspectMode::FitInParent},
               {"EnvelopeParent", AspectMode::EnvelopeParent}})
        .Field("aspectRatio", &AspectRatioFitter::mRatio);
}
