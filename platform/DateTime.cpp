/*
 * Holds a date and time as one signed count of seconds from 1899-12-30 00:00 plus a validity flag,
 * limited to the years 100 to 9999. FromParts and FromSerialSeconds are the only shown code that
 * sets the flag, and both reject anything outside that range. Each field getter splits the count
 * into calendar parts on demand, and every getter of an invalid value gives -1.
 */
#include "platform/DateTime.h"

namespace platform {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so the leap day falls at the end of the counted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Serial day 0. It lies 25569 days before 1970-01-01, so this value is -25569.
constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Rounds toward negative infinity: -1 / 86400 gives -1, not 0, so a time before the epoch day
    // falls on the earlier day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    DateTime t;
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return t;
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    t.m_seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    t.m_valid = true;
    return t;
}

DateTime DateTime::FromSerialSeconds(std::int64_t seconds) {
    // Computed once, on the first call. Any count outside gives an invalid value.
    static const std::int64_t lo = FromParts(kMinYear, 1, 1).m_seconds;
    static const std::int64_t hi = FromParts(kMaxYear, 12, 31, 23, 59, 59).m_seconds;
    DateTime t;
    if (seconds < lo || seconds > hi)
        return t;
    t.m_seconds = seconds;
    t.m_valid = true;
    return t;
}

DateTime::Fields DateTime::Split() const {
    Fields f{};
    std::int64_t days = FloorDiv(m_seconds, kSecondsPerDay);
    // Always from 0 to 86399, because the division floors.
    std::int64_t rest = m_seconds - days * kSecondsPerDay;
    CivilFromDays(days + kEpochDays, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

int DateTime::Year() const {
    return m_valid ? Split().year : -1;
}
int DateTime::Month() const {
    return m_valid ? Split().month : -1;
}
int DateTime::Day() const {
    return m_valid ? Split().day : -1;
}
int DateTime::Hour() const {
    return m_valid ? Split().hour : -1;
}
int DateTime::Minute() const {
    return m_valid ? Split().minute : -1;
}
int DateTime::Second() const {
    return m_valid ? Split().second : -1;
}

int DateTime::DayOfWeek() const {
    if (!m_valid)
        return -1;
    // 1899-12-30 was a Saturday (7).
    std::int64_t days = FloorDiv(m_seconds, kSecondsPerDay);
    // C++ % can be negative, so 7 is added; the 6 moves serial day 0 to 7. Example: day 1, a
    // Sunday, gives (1+7+6)%7+1 = 1, so the days run from 1, Sunday, to 7, Saturday.
    return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

DateTime DateTime::DateOnly() const {
    if (!m_valid)
        return *this;
    // Floors to that day's midnight.
    return FromSerialSeconds(FloorDiv(m_seconds, kSecondsPerDay) * kSecondsPerDay);
}

DateTime DateTime::operator+(DateTimeSpan span) const {
    if (!m_valid)
        return *this;
    // A sum outside the range becomes invalid instead of wrapping.
    return FromSerialSeconds(m_seconds + span.TotalSeconds());
}

} // namespace platform
