#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class Text;

enum class InputContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
};

/// Single-line text entry. A click focuses it; typed text arrives through the event
/// system (TextInput / Backspace / Submit); it ends editing on submit or when
/// something else is selected.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public TextInputHandler,
                   public DeselectHandler {
public:
    const std::string& text() const { return mText; }
    /// Filtered by the content type and cut to the character limit; raises onValueChanged on a change.
    void setText(std::string_view utf8);
    void SetTextWithoutNotify(std::string_view utf8);
    /// Code points; 0 means no limit.
    int characterLimit() const { return mCharacterLimit; }
    void setCharacterLimit(int n);
    InputContentType contentType() const { return mContentType; }
    void setContentType(InputContentType t);
    Text* textComponent() const { return mTextComponent.Get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return mPlaceholder.Get(); }
    void setPlaceholder(Graphic* g);
    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnDeselect() override;
    /// Filters the text a template or clone gave it and shows it.
    void OnCreate() override;

private:
    friend void RegisterUiComponents(World& world);
    std::string Filter(std::u32string_view input) const;
    bool Accepts(const std::u32string& current, char32_t c) const;
    void Refresh();
    void Assign(std::string value, bool notify);

    std::string mText;
    int mCharacterLimit = 0;
    InputContentType mContentType = InputContentType::Standard;
    Ref<Text> mTextComponent;
    Ref<Graphic> mPlaceholder;
    bool mFocused = false;
};
