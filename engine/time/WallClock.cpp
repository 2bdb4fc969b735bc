/*
 * Converts between local tick counts and calendar fields, and reads the present from the system
 * clock or from a pinned value. Both conversions go through day numbers counted from 1970, which
 * sEpochDays shifts to the year 1 origin of ticks.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day falls last and 1
    // March is day 0 of the shifted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2));
}

const int64_t sEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
}  // namespace

int64_t WallClock::NowTicks() const {
    if (mFixed) return *mFixed;
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::time_t(micros / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff moves UTC to local wall time, daylight saving included.
    const int64_t localMicros = micros + int64_t(local.tm_gmtoff) * 1'000'000;
    // A microsecond holds ten ticks, so the result is a multiple of 10.
    return (sEpochDays * 86'400LL * 1'000'000 + localMicros) * 10;
}

void WallClock::AdvanceSeconds(double seconds) {
    constexpr double sLimit = 10'000.0 * 366 * 86'400;
    // Checked before the cast, because converting a non-finite or out-of-range double to an
    // integer is undefined.
    if (!std::isfinite(seconds) || std::fabs(seconds) > sLimit) return;
    Advance(int64_t(seconds * double(sTicksPerSecond)));
}

void WallClock::Advance(int64_t ticks) {
    // The first advance pins the clock at the present, and from then on it no longer follows the
    // system.
    if (!mFixed) mFixed = NowTicks();
    *mFixed += ticks;
}

LocalDateTime WallClock::FromTicks(int64_t ticks) {
    LocalDateTime t;
    int64_t days = ticks / sTicksPerDay;
    int64_t rest = ticks % sTicksPerDay;
    // Division truncates towards zero, so ticks before year 1 need a borrow: -1 becomes the last
    // tick of day -1.
    if (rest < 0) {
        rest += sTicksPerDay;
        --days;
    }
    CivilFromDays(days - sEpochDays, t.year, t.month, t.day);
    t.hour = int(rest / (3600 * sTicksPerSecond));
    t.minute = int(rest / (60 * sTicksPerSecond) % 60);
    t.second = int(rest / sTicksPerSecond % 60);
    t.millisecond = int(rest / 10'000 % 1000);
    // The second modulo keeps negative days within 0..6.
    t.dayOfWeek = int(((days + 1) % 7 + 7) % 7);  // 0001-01-01 was a Monday
    t.dayOfYear = int(days - (DaysFromCivil(t.year, 1, 1) + sEpochDays)) + 1;
    return t;
}

int64_t WallClock::ToTicks(const LocalDateTime& when) {
    const int64_t days = DaysFromCivil(when.year, unsigned(when.month), unsigned(when.day)) + sEpochDays;
    const int64_t seconds = int64_t(when.hour) * 3600 + int64_t(when.minute) * 60 + when.second;
    return days * sTicksPerDay + seconds * sTicksPerSecond + int64_t(when.millisecond) * 10'000;
}
