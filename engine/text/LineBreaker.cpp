#include "engine/text/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "engine/core/Log.h"

struct LineBreaker::Rules {
    std::unique_ptr<icu::BreakIterator> iterator;
    std::u16string units;              // the paragraph in UTF-16
    icu::UnicodeString text;           // aliases units; the iterator reads it in place
    std::vector<uint32_t> unitToChar;  // UTF-16 unit -> index of its character
};

LineBreaker::LineBreaker() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
    if (U_FAILURE(status) || !iterator) {
        Log::Warning("[Text] no line-breaking rules ({}); lines break between ideographs and at spaces",
                     u_errorName(status));
        return;
    }
    mRules = std::make_unique<Rules>();
    mRules->iterator = std::move(iterator);
}

LineBreaker::~LineBreaker() = default;

void LineBreaker::FindBreaks(std::u32string_view paragraph, std::vector<uint8_t>& allowed) {
    allowed.assign(paragraph.size(), 0);
    if (paragraph.size() < 2) return;
    if (!mRules) {
        FindSimpleBreaks(paragraph, allowed);
        return;
    }
    Rules& r = *mRules;
    r.units.clear();
    r.unitToChar.clear();
    for (size_t i = 0; i < paragraph.size(); ++i) {
        char32_t c = paragraph[i];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c >= 0x10000) {
            r.units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            r.units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
            r.unitToChar.push_back(uint32_t(i));
        } else {
            r.units.push_back(char16_t(c));
        }
        r.unitToChar.push_back(uint32_t(i));
    }
    // A read-only alias: the iterator reads the units in place, without a copy.
    r.text.setTo(false, r.units.data(), int32_t(r.units.size()));
    r.iterator->setText(r.text);
    for (int32_t unit = r.iterator->next(); unit != icu::BreakIterator::DONE; unit = r.iterator->next()) {
        // The end of the text is a break too, but there is no character there to start a line.
        if (size_t(unit) >= r.unitToChar.size()) break;
        allowed[r.unitToChar[size_t(unit)]] = 1;
    }
}

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace

void LineBreaker::FindSimpleBreaks(std::u32string_view paragraph, std::vector<uint8_t>& allowed) const {
    // Without the rules texts still wrap, only punctuation may then start a line.
    for (size_t i = 1; i < paragraph.size(); ++i)
        allowed[i] =
            IsSpace(paragraph[i - 1]) || IsIdeographic(paragraph[i]) || IsIdeographic(paragraph[i - 1]);
}
