#include "game/data/GameManagerTexts.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/HostStatics.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/BidiShaper.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/data/tables/StringTemplate.h"

namespace {
// Keys already warned about this host: a missing text is shown every frame by some labels.
std::set<std::string> sWarnedKeys;

/// Arabic letters take their joined forms here; the text layout puts right-to-left runs
/// in display order itself, so the text stays in logical order.
std::string Shape(const std::string& text) {
    const std::u32string decoded = Utf8::Decode(text);
    if (!BidiShaper::ContainsRightToLeft(decoded)) return text;
    const BidiParagraph paragraph = BidiShaper::Analyse(decoded);
    std::u32string shaped;
    shaped.reserve(paragraph.shaped.size());
    for (char32_t c : paragraph.shaped)
        if (c != BidiShaper::sRemovedMark) shaped.push_back(c);
    return Utf8::Encode(shaped);
}

/// Round to the nearest integer, halves to even, into the int range (NaN counts as 0).
int32_t RoundAmount(float amount) {
    if (std::isnan(amount)) return 0;
    const double rounded = std::nearbyint(double(amount));
    if (rounded <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (rounded >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(rounded);
}
}  // namespace

const bool GameManagerTexts::sResetRegistered = HostStatics::Add([] { sWarnedKeys.clear(); });

void GameManagerTexts::WarnOnce(const std::string& key, const std::string& why) {
    (void)sResetRegistered;
    if (!sWarnedKeys.insert(key).second) return;
    Log::Warning("[GameManager] text \"{}\": {}", key, why);
}

/// The pattern of the key's row; the key itself when the table lacks it, so the
/// interface shows something a tester can report.
std::string GameManagerTexts::RawText(const std::string& key) {
    if (const auto row = StringTemplate::Tem(key)) return row->text;
    WarnOnce(key, "no such row in StringTemplate; the key is shown");
    return key;
}

std::string GameManagerTexts::FormatText(const std::string& key, const std::string& pattern,
                                         std::initializer_list<FormatArg> args) {
    std::string out;
    std::string error;
    if (!TextFormat::TryFormat(pattern, args, out, &error))
        WarnOnce(key, error + "; the placeholder is shown as written");
    return Shape(out);
}

std::string GameManagerTexts::GetText(const std::string& key) {
    return Shape(RawText(key));
}

std::string GameManagerTexts::GetText(const std::string& key, std::initializer_list<FormatArg> args) {
    return FormatText(key, RawText(key), args);
}

std::string GameManagerTexts::GetTextWithAppendText(const std::string& key, const std::string& suffix,
                                                    std::initializer_list<FormatArg> args) {
    return FormatText(key, RawText(key) + suffix, args);
}

void GameManagerTexts::ApplyTextKeys(const SceneObject& root, bool includeInactive) {
    for (Text* text : root.GetComponentsInChildren<Text>(includeInactive)) {
        const std::string& name = text->object().name();
        if (!name.empty() && name.front() == '@') text->setText(GetText(name));
    }
}

std::string GameManagerTexts::GetRank(int32_t rank) {
    switch (rank) {
    case 0:
        return GetText("@23001");
    case 1:
        return GetText("@23002");
    case 2:
        return GetText("@23003");
    default:
        return GetText("@23004", {int64_t(rank) + 1});
    }
}

std::string GameManagerTexts::GetTimeLimitDescription() {
    const LocalDateTime now = World::Current().wallClock().Now();
    const bool beforeEighthOfOctober = now.month < 10 || (now.month == 10 && now.day < 8);
    return GetText(beforeEighthOfOctober ? "@26001" : "@26036");
}

std::string GameManagerTexts::KM(int32_t amount) {
    if (amount >= 1'000'000) return NumberFormat::Format(float(amount) / 1'000'000.0f, "0.#") + "M";
    if (amount < 1'000) return std::to_string(amount);
    // Thousands are cut down rather than rounded up: 1,250 reads 1.2K.
    return NumberFormat::Format(float(amount - 50) / 1'000.0f, "0.#") + "K";
}

std::string GameManagerTexts::K1(int32_t amount) {
    if (amount >= 1'000'000) return NumberFormat::Format(float(amount) / 1'000'000.0f, "0.0") + "M";
    if (amount < 1'000) return std::to_string(amount);
    return NumberFormat::Format(float(amount) / 1'000.0f, "0.0") + "k";
}

std::string GameManagerTexts::KM(float amount) {
    return KM(RoundAmount(amount));
}

std::string GameManagerTexts::K1(float amount) {
    return K1(RoundAmount(amount));
}
