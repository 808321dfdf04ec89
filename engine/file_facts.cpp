/*
 * Turns a file's size, modification time and digest into checked facts, and those into text.
 * FileFactsFromNumbers narrows plain numbers to typed fields and leaves out a size or time it
 * cannot take. FileFactLines words the facts for display, while IsoTime, ShownTime and the
 * modified line all go through AppendLocalTime and differ only in separators. Digest text is given
 * out only once IsSha256Text accepts it.
 */
#include "engine/file_facts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/record_block.h"

namespace dumpscan {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::size_t kSha256Digits = 64;

// Division rounding toward minus infinity: a time before 1970 belongs to
// the second, and the day, that it falls in.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // C++ division truncates toward zero: -1500 / 1000 gives -1 with a remainder, so 1 is taken off
  // to reach -2, while -2000 / 1000 is exact and stays -2.
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
};

// The proleptic Gregorian date `days` days after 1970-01-01: the date is
// counted in 400-year eras of 146,097 days from 0000-03-01, so that the
// leap day falls at the end of each year counted.
CivilDate DateOfDay(std::int64_t days) {
  // Day 0 traced through: 719,468 is era 4, day of era 135,080, year of era 369 and day of year
  // 306, which gives month_from_march 10 and day 1, so 1970-01-01.
  days += 719'468;  // days from 0000-03-01 to 1970-01-01
  const std::int64_t era = FloorDiv(days, 146'097);
  const std::int64_t day_of_era = days - era * 146'097;  // 0..146096
  // The terms take out the leap days before the division by 365. The last one matters only on the
  // era's final day: 146,096 would otherwise give 146,000 / 365 = 400, a year too many, instead of
  // 399.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1'460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);  // from March 1
  // Five months from March on span 153 days (31 + 30 + 31 + 30 + 31), so this integer formula
  // finds the month without a table.
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;           // 0..11
  const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const auto month =
      static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // January and February end a year counted from March, so they belong to the next calendar year.
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// n in exactly `digits` decimal digits, with leading zeros.
void AppendPadded(std::uint64_t n, int digits, std::u16string& out) {
  std::u16string text;
  AppendDecimal(n, text);
  // A number with more digits than asked for is written whole, never cut.
  for (int i = static_cast<int>(text.size()); i < digits; ++i) out += u'0';
  out += text;
}

// The local date and time of `ms` at `offset_minutes`, with `between` the
// date and the time and the offset after `before_offset`; false (and
// nothing written) when it cannot be shown.
bool AppendLocalTime(std::int64_t ms, std::int32_t offset_minutes, char16_t between,
                     std::u16string_view before_offset, std::u16string& out) {
  // Both limits are tested before any arithmetic or output, so a refused time leaves `out`
  // untouched.
  if (ms < -kMaxTimeMs || ms > kMaxTimeMs || offset_minutes < -kMaxOffsetMinutes ||
      offset_minutes > kMaxOffsetMinutes)
    return false;
  const std::int64_t seconds =
      FloorDiv(ms, kMsPerSecond) + static_cast<std::int64_t>(offset_minutes) * 60;
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  // Floored days keep this in 0..86,399. For -1 ms at offset 0, seconds and days are both -1 and
  // this is 86,399, so the time shown is 1969-12-31 23:59:59.
  const std::int64_t second_of_day = seconds - days * kSecondsPerDay;
  const CivilDate date = DateOfDay(days);
  if (date.year < 0) return false;
  const auto year = static_cast<std::uint64_t>(date.year);
  // Longer years take a sign and six digits, the expanded form of ISO 8601: 10000 becomes +010000.
  if (year > 9999) {
    out += u'+';
    AppendPadded(year, 6, out);
  } else {
    AppendPadded(year, 4, out);
  }
  out += u'-';
  AppendPadded(date.month, 2, out);
  out += u'-';
  AppendPadded(date.day, 2, out);
  out += between;
  AppendPadded(static_cast<std::uint64_t>(second_of_day / 3600), 2, out);
  out += u':';
  AppendPadded(static_cast<std::uint64_t>(second_of_day / 60 % 60), 2, out);
  out += u':';
  AppendPadded(static_cast<std::uint64_t>(second_of_day % 60), 2, out);
  out += before_offset;
  // The sign is written apart and the magnitude divided, so -90 minutes gives -01:30.
  out += offset_minutes < 0 ? u'-' : u'+';
  const auto offset =
      static_cast<std::uint64_t>(offset_minutes < 0 ? -offset_minutes : offset_minutes);
  AppendPadded(offset / 60, 2, out);
  out += u':';
  AppendPadded(offset % 60, 2, out);
  return true;
}

Phrase NotKnown() { return Said(u"facts-not-known"); }

Phrase DigestValue(const FileFacts& facts) {
  switch (facts.digest_state) {
    case DigestState::kPending:
      return Said(u"facts-digest-pending");
    case DigestState::kKnown:
      // A digest marked known but malformed is worded as not known.
      if (IsSha256Text(facts.digest)) return Literal(facts.digest);
      return NotKnown();
    case DigestState::kUnread:
      return Said(u"facts-digest-unread");
    case DigestState::kStopped:
      return Said(u"facts-digest-stopped");
  }
  return NotKnown();
}

}  // namespace

FileFacts FileFactsFromNumbers(double size, double modified, double offset, int state,
                               std::u16string_view digest) {
  FileFacts facts;
  constexpr double kMaxExact = 9'007'199'254'740'992.0;  // 2^53
  // The range is tested before the cast because converting a double that the integer type cannot
  // hold is undefined. Up to 2^53 a double holds every whole number exactly.
  if (std::isfinite(size) && size >= 0 && size <= kMaxExact && std::floor(size) == size)
    facts.size = static_cast<std::uint64_t>(size);
  const auto max_ms = static_cast<double>(kMaxTimeMs);
  // Time and offset are taken together: an unusable offset drops the time as well, since the local
  // time could not be worked out.
  if (std::isfinite(modified) && std::floor(modified) == modified && modified >= -max_ms &&
      modified <= max_ms && std::isfinite(offset) && std::fabs(offset) <= 24 * 60) {
    facts.modified_ms = static_cast<std::int64_t>(modified);
    facts.offset_minutes = static_cast<std::int32_t>(std::lround(offset));
  }
  // Any other state leaves the field at its default. The digest is stored unchecked; KnownDigest
  // and DigestValue test it on use.
  if (state >= 0 && state <= 3) facts.digest_state = static_cast<DigestState>(state);
  facts.digest = digest;
  return facts;
}

std::u16string IsoTime(std::int64_t ms, std::int32_t offset_minutes) {
  std::u16string text;
  if (!AppendLocalTime(ms, offset_minutes, u'T', u"", text)) text.clear();
  return text;
}

std::u16string ShownTime(std::int64_t ms, std::int32_t offset_minutes) {
  std::u16string text;
  if (!AppendLocalTime(ms, offset_minutes, u' ', u" ", text)) text.clear();
  return text;
}

bool IsSha256Text(std::u16string_view digest) {
  return digest.size() == kSha256Digits &&
         std::all_of(digest.begin(), digest.end(), [](char16_t c) {
           // Uppercase hex digits are refused.
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
         });
}

std::u16string_view KnownDigest(const FileFacts& facts) {
  if (facts.digest_state != DigestState::kKnown || !IsSha256Text(facts.digest)) return {};
  return facts.digest;
}

std::vector<FactLine> FileFactLines(const FileFacts& facts) {
  std::vector<FactLine> lines;
  lines.reserve(3);
  lines.push_back({FactKind::kSize, Said(u"facts-size"),
                   facts.size ? Said(u"facts-size-bytes", {NumberArgument(u"size", *facts.size)})
                              : NotKnown()});
  std::u16string modified;
  // The first operand keeps an absent time from being dereferenced; a present one can still be
  // refused by AppendLocalTime, and both cases read as not known.
  const bool shown = facts.modified_ms && AppendLocalTime(*facts.modified_ms, facts.offset_minutes,
                                                          u' ', u" ", modified);
  lines.push_back({FactKind::kModified, Said(u"facts-modified"),
                   shown ? Literal(std::move(modified)) : NotKnown()});
  lines.push_back({FactKind::kDigest, Said(u"facts-digest"), DigestValue(facts)});
  return lines;
}

}  // namespace dumpscan
