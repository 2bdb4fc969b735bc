#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A very large amount held as a mantissa with three decimals and a power of one thousand:
/// the number is value / 10^9 × 1000^step. Arithmetic saturates at zero (nothing is negative) and
/// renormalises after every operation, so the mantissa stays in [1, 1000) or the number is zero.
class MegaNumber {
public:
    static constexpr std::array<uint64_t, 7> sPow1000 = {1ull,
                                                         1000ull,
                                                         1000000ull,
                                                         1000000000ull,
                                                         1000000000000ull,
                                                         1000000000000000ull,
                                                         1000000000000000000ull};
    static constexpr uint16_t sPrecision = 3;

    MegaNumber() = default;
    MegaNumber(uint64_t value, uint16_t step) : mValue(value), mStep(step) {}
    /// The absolute mantissa, at most 999.999, at the given step; not normalised.
    MegaNumber(float mantissa, uint16_t step);
    /// From "{value}_{step}"; throws std::invalid_argument on anything else.
    explicit MegaNumber(std::string_view text);

    static MegaNumber Parse(std::string_view text) { return MegaNumber(text); }
    static MegaNumber zero() { return {}; }

    uint64_t value() const { return mValue; }
    uint16_t step() const { return mStep; }
    uint16_t currentStep() const { return mStep; }
    /// The mantissa to three decimals; the step is not applied.
    float floatValue() const;
    /// "{value}_{step}", the form Parse reads.
    std::string ToString() const;

    bool Equals(const MegaNumber& other) const { return *this == other; }
    size_t GetHashCode() const;
    /// The larger step is the larger number; on equal steps the larger value is.
    friend std::strong_ordering operator<=>(const MegaNumber& a, const MegaNumber& b) {
        if (a.mStep != b.mStep) return a.mStep <=> b.mStep;
        return a.mValue <=> b.mValue;
    }
    friend bool operator==(const MegaNumber& a, const MegaNumber& b) = default;

    void Add(const MegaNumber& b);
    void subtract(const MegaNumber& b);
    /// By a positive finite factor; anything else throws ArgumentOutOfRange, the number unchanged.
    void multiply(double v);
    /// By a positive finite divisor; anything else throws ArgumentOutOfRange, the number unchanged.
    void divide(double v);
    /// Brings the mantissa back into [1, 1000) by moving the step; underflow is zero.
    void Fixed();

    friend MegaNumber operator+(MegaNumber a, const MegaNumber& b) { return a.Add(b), a; }
    friend MegaNumber operator-(MegaNumber a, const MegaNumber& b) { return a.subtract(b), a; }
    friend MegaNumber operator*(MegaNumber a, float v) { return a.multiply(v), a; }
    friend MegaNumber operator*(float v, MegaNumber a) { return a.multiply(v), a; }
    friend MegaNumber operator/(MegaNumber a, float v) { return a.divide(v), a; }

private:
    uint64_t mValue = 0;  // the mantissa × 10^9
    uint16_t mStep = 0;   // the power of one thousand
};
