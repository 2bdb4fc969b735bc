#include "game/app/kit/MegaNumber.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/ArgumentOutOfRange.h"
#include "engine/core/Parse.h"

namespace {

// A product or quotient back to the stored integer, saturating rather than wrapping.
uint64_t ToValue(double v) {
    if (!(v > 0.0)) return 0;
    constexpr double sLargest = 18446744073709549568.0;  // the largest double below 2^64
    return v >= sLargest ? UINT64_MAX : uint64_t(v);
}

// Factors and divisors are positive: anything else would make a negative or undefined amount.
void RequirePositive(double v, const char* operation) {
    if (!(v > 0.0) || !std::isfinite(v))
        throw ArgumentOutOfRange(std::string("MegaNumber::") + operation + ": not a positive finite number");
}

}  // namespace

MegaNumber::MegaNumber(float mantissa, uint16_t step) : mStep(step) {
    const float clamped = std::min(std::fabs(mantissa), 999.999f);
    // Float arithmetic, as the stored form was first written with it.
    mValue = uint64_t(clamped * float(sPow1000[sPrecision]));
}

MegaNumber::MegaNumber(std::string_view text) {
    const size_t split = text.find('_');
    const auto value = split == std::string_view::npos ? std::nullopt : Parse::UInt64(text.substr(0, split));
    const auto step = split == std::string_view::npos ? std::nullopt : Parse::UInt16(text.substr(split + 1));
    if (!value || !step)
        throw std::invalid_argument("MegaNumber: not a {value}_{step} text: " + std::string(text));
    mValue = *value;
    mStep = *step;
}

float MegaNumber::floatValue() const {
    const uint64_t whole = mValue / sPow1000[3];
    const uint64_t thousandths = (mValue % sPow1000[3]) / sPow1000[2];
    return float(whole) + float(thousandths) / 1000.0f;
}

std::string MegaNumber::ToString() const {
    return std::to_string(mValue) + "_" + std::to_string(mStep);
}

size_t MegaNumber::GetHashCode() const {
    const size_t h = std::hash<uint64_t>{}(mValue);
    return h ^ (std::hash<uint16_t>{}(mStep) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void MegaNumber::Fixed() {
    if (mValue == 0) {
        mStep = 0;
        return;
    }
    if (mValue >= sPow1000[6]) return;
    int k = 0;
    for (int i = 5; i >= 0; --i)
        if (mValue >= sPow1000[size_t(i)]) {
            k = i;
            break;
        }
    if (k == 3) return;
    if (k > 3) {
        mStep = uint16_t(mStep + (k - 3));
        mValue /= sPow1000[size_t(k - 3)];
        return;
    }
    if (mStep < 3 - k) {
        mValue = 0;
        mStep = 0;
        return;
    }
    mStep = uint16_t(mStep - (3 - k));
    mValue *= sPow1000[size_t(3 - k)];
}

void MegaNumber::Add(const MegaNumber& b) {
    // On a tie b is not the larger, so this number keeps its fields.
    const bool bLarger = b > *this;
    const MegaNumber& large = bLarger ? b : *this;
    const MegaNumber& small = bLarger ? *this : b;
    const int difference = large.mStep - small.mStep;
    uint64_t sum = large.mValue;
    if (difference <= 6) sum += small.mValue / sPow1000[size_t(difference)];
    mStep = large.mStep;
    mValue = sum;
    Fixed();
}

void MegaNumber::subtract(const MegaNumber& b) {
    if (b < *this) {
        const int difference = mStep - b.mStep;
        if (difference >= 7) return;
        // A smaller number cannot take more than there is, even when this one is not normal.
        const uint64_t cut = b.mValue / sPow1000[size_t(difference)];
        mValue = cut >= mValue ? 0 : mValue - cut;
    } else {
        mValue = 0;
        mStep = 0;
    }
    Fixed();
}

void MegaNumber::multiply(double v) {
    RequirePositive(v, "multiply");
    while (v > 1000.0) {
        ++mStep;
        v /= 1000.0;
    }
    mValue = ToValue(double(mValue) * v);
    Fixed();
}

void MegaNumber::divide(double v) {
    RequirePositive(v, "divide");
    mValue = ToValue(double(mValue) / v);
    Fixed();
}
