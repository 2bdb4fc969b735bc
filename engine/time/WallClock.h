#pragma once
#include <cstdint>
#include <optional>

/// Local calendar date and time of day.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366
};

/// The local wall clock as 100-nanosecond ticks since 1 January of year 1 in
/// local time. Tests pin it with SetFixed and move it with Advance.
class WallClock {
public:
    static constexpr int64_t sTicksPerSecond = 10'000'000;
    static constexpr int64_t sTicksPerDay = sTicksPerSecond * 86'400;

    int64_t NowTicks() const;
    LocalDateTime Now() const { return FromTicks(NowTicks()); }
    /// Ticks of today's local midnight.
    int64_t TodayTicks() const { return NowTicks() / sTicksPerDay * sTicksPerDay; }
    /// Whole days since 1 January of year 1; changes at local midnight.
    int64_t DayNumber() const { return NowTicks() / sTicksPerDay; }

    void SetFixed(int64_t ticks) { mFixed = ticks; }
    void SetFixed(const LocalDateTime& when) { mFixed = ToTicks(when); }
    void Advance(int64_t ticks);
    /// Non-finite or absurd amounts (beyond ten thousand years) are ignored.
    void AdvanceSeconds(double seconds);
    /// Back to the system clock.
    void UseSystem() { mFixed.reset(); }

    static LocalDateTime FromTicks(int64_t ticks);
    /// Uses year, month, day, hour, minute, second and millisecond.
    static int64_t ToTicks(const LocalDateTime& when);

private:
    std::optional<int64_t> mFixed;
};
