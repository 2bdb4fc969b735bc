/*
 * Holds the text of a single-line field, keeps it within the content type and character limit, and
 * shows it through the linked text and placeholder. The setters, typing and backspace all store
 * through Assign, which refreshes the display before it raises the change event. Typing and
 * backspace work only while the field is focused and interactable. Activation gives focus, and
 * submit or deselect ends it and raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
}  // namespace

// current is the text before c, so the answer can depend on position: a minus passes only as the
// first character, and a decimal point or an at sign only once.
bool InputField::Accepts(const std::u32string& current, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // single line: no line feeds or other controls
    switch (mContentType) {
    case InputContentType::Standard:
    case InputContentType::Password:
        return true;
    case InputContentType::IntegerNumber:
        return IsDigit(c) || (c == U'-' && current.empty());
    case InputContentType::DecimalNumber:
        return IsDigit(c) || (c == U'-' && current.empty()) ||
               (c == U'.' && current.find(U'.') == std::u32string::npos);
    case InputContentType::Pin:
        return IsDigit(c);
    case InputContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case InputContentType::Name:
        // Code points above ASCII are accepted without a further check, so accented and non-Latin
        // names can be entered.
        return IsAsciiLetter(c) || c > 0x7F || c == U' ' || c == U'\'';
    case InputContentType::EmailAddress:
        if (c == U'@') return current.find(U'@') == std::u32string::npos;
        return IsDigit(c) || IsAsciiLetter(c) ||
               std::u32string_view(U"._-+!#$%&'*/=?^`{|}~").find(c) != std::u32string_view::npos;
    }
    return true;
}

// Rebuilds the text from empty, judging each character against those already kept. Refused ones do
// not use up the limit: "a1b234" as an integer with limit 3 becomes "123".
std::string InputField::Filter(std::u32string_view input) const {
    std::u32string out;
    for (char32_t c : input) {
        if (mCharacterLimit > 0 && int(out.size()) >= mCharacterLimit) break;
        if (Accepts(out, c)) out.push_back(c);
    }
    return Utf8::Encode(out);
}

// An equal value still refreshes the display, which a newly linked or created field relies on, but
// raises no event.
void InputField::Assign(std::string value, bool notify) {
    if (value == mText) {
        Refresh();
        return;
    }
    mText = std::move(value);
    Refresh();
    if (notify) onValueChanged.Raise(mText);
}

void InputField::setText(std::string_view utf8) {
    Assign(Filter(Utf8::Decode(utf8)), true);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) {
    Assign(Filter(Utf8::Decode(utf8)), false);
}

void InputField::setCharacterLimit(int n) {
    mCharacterLimit = n < 0 ? 0 : n;
    // Setting the text again applies the new limit to it, and raises onValueChanged if that
    // shortens it.
    setText(mText);
}

void InputField::setContentType(InputContentType t) {
    mContentType = t;
    setText(mText);
}

void InputField::setTextComponent(Text* t) {
    mTextComponent = t;
    Refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    mPlaceholder = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = mTextComponent.Get()) {
        const bool hidden =
            mContentType == InputContentType::Password || mContentType == InputContentType::Pin;
        // One asterisk stands for each code point, not for each UTF-8 byte.
        t->setText(hidden ? std::string(Utf8::Decode(mText).size(), '*') : mText);
    }
    if (Graphic* p = mPlaceholder.Get()) p->setEnabled(mText.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    mFocused = true;
    if (EventSystem* es = EventSystem::Current(world()); es && es->currentSelectedGameObject() != &object())
        es->SetSelectedGameObject(&object());
}

void InputField::DeactivateInputField() {
    // Ending twice is harmless: a deselect that follows a submit finds the focus gone and does not
    // raise onEndEdit again.
    if (!mFocused) return;
    mFocused = false;
    onEndEdit.Raise(mText);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == 0) ActivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!mFocused || !IsInteractable()) return;
    std::u32string current = Utf8::Decode(mText);
    bool changed = false;
    // Each character is checked against the text including those just added. Refused ones are
    // skipped, and the whole batch raises a single change event.
    for (char32_t c : Utf8::Decode(utf8)) {
        if (mCharacterLimit > 0 && int(current.size()) >= mCharacterLimit) break;
        if (!Accepts(current, c)) continue;
        current.push_back(c);
        changed = true;
    }
    if (changed) Assign(Utf8::Encode(current), true);
}

void InputField::OnBackspace() {
    if (!mFocused || !IsInteractable() || mText.empty()) return;
    // Decoding first removes a whole code point; cutting the last byte could split a multi-byte
    // character.
    std::u32string current = Utf8::Decode(mText);
    current.pop_back();
    Assign(Utf8::Encode(current), true);
}

void InputField::OnSubmit() {
    DeactivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    // A template can fill the field without going through the setter, so a negative limit is
    // turned into 0, no limit, here.
    if (mCharacterLimit < 0) mCharacterLimit = 0;
    SetTextWithoutNotify(mText);
}
