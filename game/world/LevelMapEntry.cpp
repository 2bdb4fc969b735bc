/*
 * Reads typed values out of one JSON object of a level file and prepares floats for writing back.
 * The strict reads look the key up with Find, check its kind and range, and leave through Fail,
 * which throws with the entry's place in the file. Lenient stands apart: it works on any JSON
 * value and answers every problem with the fallback. An entry keeps a reference to the node and
 * views of the names, so all of them must outlive it.
 */
#include "game/world/LevelMapEntry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonRecord.h"

namespace {
bool IsInteger(const nlohmann::json& v) {
    return v.is_number_integer() || v.is_number_unsigned();
}

// Blanks, a sign and an exponent are allowed; the point is always ".".
bool ParseNumber(std::string_view text, double& out) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The sign is taken off by hand because std::from_chars accepts a leading minus but no plus.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here; otherwise "+-5" would reach from_chars as "-5" and be read.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up, so "3.5m" fails. from_chars also reads "inf" and "nan",
    // which the finite test turns away. " -1.5e2 " gives -150.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}
}  // namespace

// A node that is not an object has no keys, so a strict read of it reports "missing". A key whose
// value is null does count as found.
const nlohmann::json* LevelMapEntry::Find(std::string_view key) const {
    if (!mNode.is_object()) return nullptr;
    const auto it = mNode.find(key);
    return it == mNode.end() ? nullptr : &*it;
}

bool LevelMapEntry::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string LevelMapEntry::DescribeEntry(std::string_view what) const {
    return "[GameWorldMap] level \"" + std::string(mLevelPath) + "\", " + std::string(mArray) + "[" +
           std::to_string(mIndex) + "]: " + std::string(what);
}

std::string LevelMapEntry::Describe(std::string_view key, std::string_view what) const {
    return "[GameWorldMap] level \"" + std::string(mLevelPath) + "\", " + std::string(mArray) + "[" +
           std::to_string(mIndex) + "], key \"" + std::string(key) + "\": " + std::string(what);
}

void LevelMapEntry::Fail(std::string_view key, std::string_view what) const {
    throw std::invalid_argument(Describe(key, what));
}

float LevelMapEntry::Real(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) Fail(key, "missing");
    // 3.0 passes and 3 does not: the parser keeps the two as different kinds.
    if (!v->is_number_float())
        Fail(key,
             std::string("expected a real (written with a point), found ") + JsonRecord::KindName(v->type()));
    const double d = v->get<double>();
    // Checked while still a double, since converting a value beyond float's range, such as 1e39,
    // is undefined.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) Fail(key, "out of range");
    return float(d);
}

float LevelMapEntry::RealOr(std::string_view key, float fallback) const {
    // The fallback covers an absent key only; a present null goes to Real and throws.
    return Has(key) ? Real(key) : fallback;
}

int32_t LevelMapEntry::Integer(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) Fail(key, "missing");
    if (!IsInteger(*v))
        Fail(key, std::string("expected an integer (written without a point), found ") +
                      JsonRecord::KindName(v->type()));
    // The parser stores non-negative integers as unsigned. They are compared as such before
    // narrowing: 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) Fail(key, "does not fit 32 bits");
        return int32_t(u);
    }
    const int64_t i = v->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        Fail(key, "does not fit 32 bits");
    return int32_t(i);
}

std::string LevelMapEntry::Text(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) Fail(key, "missing");
    if (!v->is_string())
        Fail(key, std::string("expected a string, found ") + JsonRecord::KindName(v->type()));
    return v->get<std::string>();
}

float LevelMapEntry::Lenient(const nlohmann::json& object, std::string_view key, float fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    double value = 0;
    if (it->is_number())
        value = it->get<double>();
    else if (!it->is_string() || !ParseNumber(it->get_ref<const std::string&>(), value))
        return fallback;
    // Covers numbers and text alike: "1e39" is a fine double but too large for a float, so it
    // gives the fallback.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return fallback;
    return float(value);
}

// Widening 0.1f directly would give 0.10000000149011612. Printing the float gives "0.1", which is
// read back as the double nearest to 0.1. Infinity and NaN, which JSON cannot express, become 0.
double LevelMapEntry::WritableReal(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    if (ec == std::errc()) std::from_chars(buffer, end, out);
    return out;
}
