#include "engine/file_facts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/utf.h"
#include "tests/phrase_text.h"

namespace dumpscan {
namespace {

constexpr std::int64_t kYear0Ms = -62'167'219'200'000;  // 0000-01-01T00:00:00Z

// Times worked out with another calendar (Python's datetime, and a
// browser's Date for the years past 9999).
TEST(FileFactsTest, IsoTimeOfKnownMoments) {
  struct Case {
    std::int64_t ms;
    std::int32_t offset;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, 0, "1970-01-01T00:00:00+00:00"},
      {1'796'994'202'000, 60, "2026-12-11T14:03:22+01:00"},
      // Milliseconds do not round up; before 1970 a moment is in the
      // second it falls in.
      {1'796'994'202'999, 60, "2026-12-11T14:03:22+01:00"},
      {-1, 0, "1969-12-31T23:59:59+00:00"},
      {-14'182'940'000, 0, "1969-07-20T20:17:40+00:00"},
      {-14'182'940'001, 0, "1969-07-20T20:17:39+00:00"},
      // Offsets west, and of hours and minutes; the local date moves.
      {0, -210, "1969-12-31T20:30:00-03:30"},
      {0, 345, "1970-01-01T05:45:00+05:45"},
      {0, kMaxOffsetMinutes, "1970-01-01T23:59:00+23:59"},
      {0, -kMaxOffsetMinutes, "1969-12-31T00:01:00-23:59"},
      // Leap days: every fourth year, not 1900, but 2000.
      {1'709'208'000'000, 0, "2024-02-29T12:00:00+00:00"},
      {951'782'400'000, 0, "2000-02-29T00:00:00+00:00"},
      {-2'203'891'201'000, 0, "1900-02-28T23:59:59+00:00"},
      {-2'203'891'200'000, 0, "1900-03-01T00:00:00+00:00"},
      // The ends of four-digit years, and the range of a browser's Date.
      {kYear0Ms, 0, "0000-01-01T00:00:00+00:00"},
      {kYear0Ms + 60'000, -1, "0000-01-01T00:00:00-00:01"},
      {253'402'300'799'000, 0, "9999-12-31T23:59:59+00:00"},
      {253'402'300'800'000, 0, "+010000-01-01T00:00:00+00:00"},
      {kMaxTimeMs, 0, "+275760-09-13T00:00:00+00:00"},
      {kMaxTimeMs, kMaxOffsetMinutes, "+275760-09-13T23:59:00+23:59"},
      // What cannot be shown: before year 0, out of range.
      {kYear0Ms - 1, 0, ""},
      {kYear0Ms, -1, ""},
      {-kMaxTimeMs, 0, ""},
      {kMaxTimeMs + 1, 0, ""},
      {-kMaxTimeMs - 1, 0, ""},
      {0, kMaxOffsetMinutes + 1, ""},
      {0, -kMaxOffsetMinutes - 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(IsoTime(c.ms, c.offset)), c.text) << c.ms << " at " << c.offset;
    // The shown form is the same moment with a space after the date and
    // before the offset.
    std::string shown;
    if (!c.text.empty()) {
      const std::size_t t = c.text.find('T');
      const std::size_t zone = c.text.size() - 6;
      shown = c.text.substr(0, t) + ' ' + c.text.substr(t + 1, zone - t - 1) + ' ' +
              c.text.substr(zone);
    }
    EXPECT_EQ(Utf16ToUtf8(ShownTime(c.ms, c.offset)), shown) << c.ms << " at " << c.offset;
  }
}

// The same text as the standard library's calendar gives it, for moments
// spread over the years it holds (to 32767) and offsets either way.
TEST(FileFactsTest, IsoTimeAgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  std::mt19937_64 random(20261211);
  constexpr std::int64_t kLast = 253'402'300'799'999 * 3;  // past 10000, within chrono's years
  std::uniform_int_distribution<std::int64_t> moments(kYear0Ms, kLast);
  std::uniform_int_distribution<std::int32_t> offsets(-kMaxOffsetMinutes, kMaxOffsetMinutes);
  for (int i = 0; i < 100'000; ++i) {
    const std::int64_t ms = moments(random);
    const std::int32_t offset = offsets(random);
    const sys_seconds local =
        floor<seconds>(sys_time<milliseconds>(milliseconds(ms))) + minutes(offset);
    const sys_days day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(local - day);
    if (static_cast<int>(date.year()) < 0) {
      EXPECT_EQ(IsoTime(ms, offset), u"") << ms << " at " << offset;
      continue;
    }
    const int year = static_cast<int>(date.year());
    const int off = offset < 0 ? -offset : offset;
    char want[64];
    std::snprintf(want, sizeof want,
                  year > 9999 ? "+%06d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d"
                              : "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                  year, static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), offset < 0 ? '-' : '+', off / 60,
                  off % 60);
    ASSERT_EQ(Utf16ToUtf8(IsoTime(ms, offset)), want) << ms << " at " << offset;
  }
}

// What a page's numbers stand for: whole numbers in range, or not known.
TEST(FileFactsTest, FactsFromAPagesNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const auto max_ms = static_cast<double>(kMaxTimeMs);
  struct Case {
    double size, modified, offset;
    std::optional<std::uint64_t> want_size;
    std::optional<std::int64_t> want_modified;
    std::int32_t want_offset;
  };
  const std::vector<Case> cases = {
      {2048, 1'796'994'202'000, 60, 2048, 1'796'994'202'000, 60},
      {0, -1, -210, 0, -1, -210},
      {9'007'199'254'740'992.0, max_ms, 0, 9'007'199'254'740'992u, kMaxTimeMs, 0},
      {-1, -max_ms, 0, std::nullopt, -kMaxTimeMs, 0},
      // Not whole, out of range, not a number.
      {2048.5, 0.5, 0, std::nullopt, std::nullopt, 0},
      {9'007'199'254'740'994.0, max_ms + 1024, 0, std::nullopt, std::nullopt, 0},
      {nan, nan, 0, std::nullopt, std::nullopt, 0},
      {inf, -inf, 0, std::nullopt, std::nullopt, 0},
      // The time needs its offset; an offset is taken to the nearest minute.
      {1, 0, nan, 1, std::nullopt, 0},
      {1, 0, 24 * 60 + 1, 1, std::nullopt, 0},
      {1, 0, 9.35, 1, 0, 9},
      {1, 0, -9.65, 1, 0, -10},
  };
  for (const Case& c : cases) {
    const FileFacts facts = FileFactsFromNumbers(c.size, c.modified, c.offset, 1, u"ab");
    SCOPED_TRACE(testing::Message() << c.size << ", " << c.modified << ", " << c.offset);
    EXPECT_EQ(facts.size, c.want_size);
    EXPECT_EQ(facts.modified_ms, c.want_modified);
    EXPECT_EQ(facts.offset_minutes, c.want_offset);
    EXPECT_EQ(facts.digest, u"ab");
  }
  EXPECT_EQ(FileFactsFromNumbers(0, 0, 0, 0, u"").digest_state, DigestState::kPending);
  EXPECT_EQ(FileFactsFromNumbers(0, 0, 0, 2, u"").digest_state, DigestState::kUnread);
  EXPECT_EQ(FileFactsFromNumbers(0, 0, 0, 3, u"").digest_state, DigestState::kStopped);
  EXPECT_EQ(FileFactsFromNumbers(0, 0, 0, 4, u"").digest_state, DigestState::kPending);
  EXPECT_EQ(FileFactsFromNumbers(0, 0, 0, -1, u"").digest_state, DigestState::kPending);
}

const std::u16string kDigest = u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(FileFactsTest, Sha256Text) {
  EXPECT_TRUE(IsSha256Text(kDigest));
  EXPECT_TRUE(IsSha256Text(std::u16string(64, u'0')));
  EXPECT_FALSE(IsSha256Text(kDigest.substr(1)));
  EXPECT_FALSE(IsSha256Text(kDigest + u"0"));
  EXPECT_FALSE(IsSha256Text(u""));
  std::u16string upper = kDigest;
  upper[0] = u'E';
  EXPECT_FALSE(IsSha256Text(upper));
  std::u16string other = kDigest;
  other[63] = u'g';
  EXPECT_FALSE(IsSha256Text(other));
}

// The details' lines: labels, values, and a phrase for each fact that is
// not known (PhraseText's form).
TEST(FileFactsTest, LinesForTheDetails) {
  struct Case {
    std::string what;
    FileFacts facts;
    std::vector<std::string> values;  // size, modified, digest
  };
  // Appended, not "'" + std::string: GCC 12 gives a false -Wrestrict
  // warning for that form when it inlines it.
  std::string digest = "'";
  digest += Utf16ToUtf8(kDigest);
  digest += '\'';
  const std::vector<Case> cases = {
      {"known",
       {2048, 1'796'994'202'000, 60, DigestState::kKnown, kDigest},
       {"facts-size-bytes{size=#2048}", "'2026-12-11 14:03:22 +01:00'", digest}},
      {"one byte, west of UTC",
       {1, 0, -210, DigestState::kKnown, kDigest},
       {"facts-size-bytes{size=#1}", "'1969-12-31 20:30:00 -03:30'", digest}},
      {"empty, large",
       {0, kMaxTimeMs, 0, DigestState::kPending, {}},
       {"facts-size-bytes{size=#0}", "'+275760-09-13 00:00:00 +00:00'", "facts-digest-pending{}"}},
      {"many bytes",
       {5'368'709'120, 0, 0, DigestState::kUnread, {}},
       {"facts-size-bytes{size=#5368709120}", "'1970-01-01 00:00:00 +00:00'",
        "facts-digest-unread{}"}},
      {"nothing known",
       {std::nullopt, std::nullopt, 0, DigestState::kStopped, {}},
       {"facts-not-known{}", "facts-not-known{}", "facts-digest-stopped{}"}},
      {"a time that cannot be shown, a digest that is not one",
       {999, kYear0Ms - 1, 0, DigestState::kKnown, u"e3b0"},
       {"facts-size-bytes{size=#999}", "facts-not-known{}", "facts-not-known{}"}},
      // A digest given with another state is not shown.
      {"stopped with a digest",
       {1000, 0, kMaxOffsetMinutes + 1, DigestState::kStopped, kDigest},
       {"facts-size-bytes{size=#1000}", "facts-not-known{}", "facts-digest-stopped{}"}},
      // The largest size a page gives keeps all its digits.
      {"the largest size",
       {9'007'199'254'740'992u, std::nullopt, 0, DigestState::kPending, {}},
       {"facts-size-bytes{size=#9007199254740992}", "facts-not-known{}", "facts-digest-pending{}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FactLine> lines = FileFactLines(c.facts);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, FactKind::kSize);
    EXPECT_EQ(lines[1].kind, FactKind::kModified);
    EXPECT_EQ(lines[2].kind, FactKind::kDigest);
    EXPECT_EQ(PhraseText(lines[0].label), "facts-size{}");
    EXPECT_EQ(PhraseText(lines[1].label), "facts-modified{}");
    EXPECT_EQ(PhraseText(lines[2].label), "facts-digest{}");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(PhraseText(lines[i].value), c.values[i]);
  }
}

}  // namespace
}  // namespace dumpscan
