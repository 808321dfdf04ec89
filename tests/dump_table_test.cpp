#include "engine/dump_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dump_csv.h"
#include "engine/utf.h"
#include "tests/dump_fixture.h"

namespace dumpscan {
namespace {

using Bytes = std::array<std::uint8_t, kDumpBytesSize>;
using Kind = TableCell::Kind;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kYear0Ms = -62'167'219'200'000;  // 0000-01-01T00:00:00Z

const std::u16string kDigest = u"96c3e6e0f9cd1d8a2c0c8e8f62a4c6a2b0e3bd4a0a7bfc30d2a5a1e8b3c7d9f1";
const std::u16string kDigitsDigest(64, u'7');

Bytes DumpBytes(std::uint32_t distance, std::uint32_t count) {
  Bytes bytes{};
  const auto block = fixture::EncodeRecordBlock(distance);
  const auto word = fixture::EncodeCounterWord(count);
  std::copy(block.begin(), block.end(), bytes.begin());
  std::copy(word.begin(), word.end(), bytes.begin() + kRecordBlockSize);
  return bytes;
}

// Bytes as "3C 48 F0 3E", made here with the C library.
std::u16string Hex(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return Utf8ToUtf16(text);
}

TableCell Empty() { return {}; }
TableCell Text(std::u16string_view text) { return {Kind::kText, std::u16string(text), 0, 0, 0}; }
TableCell Number(std::u16string_view text, double number, int decimals) {
  return {Kind::kNumber, std::u16string(text), number, decimals, 0};
}
TableCell Date(std::u16string_view text, double serial, std::int32_t offset) {
  return {Kind::kDateTime, std::u16string(text), serial, 0, offset};
}

std::string Show(const TableCell& cell) {
  char number[64];
  std::snprintf(number, sizeof number, "%.17g", cell.number);
  return "{kind " + std::to_string(static_cast<int>(cell.kind)) + ", \"" + Utf16ToUtf8(cell.text) +
         "\", " + number + ", " + std::to_string(cell.decimals) + ", " +
         std::to_string(cell.offset_minutes) + "}";
}

// The serial days below are worked out by hand: a spreadsheet's serial day
// is the days from 1899-12-30, the time of day its fraction. 1970-01-01 is
// day 25,569 (70 years of 365 days, 17 leap days from 1904 to 1968, and
// 1899-12-30 and -31); 2026-12-11 is day 46,367 (126 years from 1900 on of
// 365 days, 31 leap days from 1904 to 2024, the 2 days of 1899, then the
// 334 days of January to November 2026 and 10 of December). The value is
// (day * 86,400 + seconds of the day) / 86,400: both integers are exact
// doubles, so the one division gives the double nearest to the serial.
double Serial(std::int64_t day, std::int64_t second_of_day) {
  return static_cast<double>(day * 86'400 + second_of_day) / 86'400.0;
}

// One row for each kind of dump: every cell's kind and value.
TEST(DumpTableTest, RowsForEachKindOfDump) {
  const Bytes valid = DumpBytes(123456, 12345600);
  Bytes damaged = valid;
  damaged[1] ^= 0x01;
  damaged[kRecordBlockSize] ^= 0x10;
  // 32,800.01 km is no float: the report shows the float's hundredths, and
  // the number is the value of that text, not the float's.
  const Bytes hundredths = DumpBytes(2, 3'280'001);
  const Bytes largest = DumpBytes(8'388'609, 0x0FFF'FFFF);
  const std::u16string valid_block = Hex(std::span(valid).first(kRecordBlockSize));
  const std::u16string valid_word = Hex(std::span(valid).last(kCounterWordSize));

  // 2026-12-11T14:03:22+01:00, 2 KiB, digest known.
  const FileFacts known = {2048, 1'796'994'202'000, 60, DigestState::kKnown, kDigest};
  const TableCell known_size = Number(u"2048", 2048, 0);
  const TableCell known_time = Date(u"2026-12-11T14:03:22+01:00", Serial(46'367, 50'602), 60);
  const FileFacts unknown = {};
  // The epoch at -03:30: still 1969 there. Its digest is not computed.
  const FileFacts west = {1930, 0, -210, DigestState::kPending, kDigest};
  const TableCell west_size = Number(u"1930", 1930, 0);
  const TableCell west_time = Date(u"1969-12-31T20:30:00-03:30", Serial(25'568, 73'800), -210);

  struct Case {
    std::u16string_view name;
    Bytes bytes;
    std::size_t got;
    bool readable;
    FileFacts facts;
    std::vector<TableCell> want;
  };
  const std::vector<Case> cases = {
      {u"valid.bin",
       valid,
       24,
       true,
       known,
       {Text(u"valid.bin"), Number(u"123456", 123456, 0), Text(u"CRC/Parity OK"),
        Number(u"123456.00", 123456, 2), Text(u"CRC OK"), Text(valid_block), Text(valid_word),
        known_size, known_time, Text(kDigest)}},
      {u"damaged.bin",
       damaged,
       24,
       true,
       unknown,
       {Text(u"damaged.bin"), Empty(), Text(u"Crc And/Or Parity Error"), Empty(),
        Text(u"Crc And/Or Parity Error"), Text(Hex(std::span(damaged).first(kRecordBlockSize))),
        Text(Hex(std::span(damaged).last(kCounterWordSize))), Empty(), Empty(), Empty()}},
      {u"hundredths.bin",
       hundredths,
       24,
       true,
       west,
       {Text(u"hundredths.bin"), Number(u"2", 2, 0), Text(u"CRC/Parity OK"),
        Number(u"32800.01", 32800.01, 2), Text(u"CRC OK"),
        Text(Hex(std::span(hundredths).first(kRecordBlockSize))),
        Text(Hex(std::span(hundredths).last(kCounterWordSize))), west_size, west_time, Empty()}},
      {u"largest.bin",
       largest,
       24,
       true,
       unknown,
       {Text(u"largest.bin"), Number(u"8388609", 8388609, 0), Text(u"CRC/Parity OK"),
        Number(u"2684354.50", 2684354.5, 2), Text(u"CRC OK"),
        Text(Hex(std::span(largest).first(kRecordBlockSize))),
        Text(Hex(std::span(largest).last(kCounterWordSize))), Empty(), Empty(), Empty()}},
      // The counter word's bytes did not all arrive.
      {u"no-word.bin",
       valid,
       23,
       true,
       west,
       {Text(u"no-word.bin"), Number(u"123456", 123456, 0), Text(u"CRC/Parity OK"), Empty(),
        Text(u"missing"), Text(valid_block), Empty(), west_size, west_time, Empty()}},
      // Read, but too short for either form.
      {u"short.bin",
       valid,
       19,
       true,
       {0, 0, 0, DigestState::kKnown, kDigitsDigest},
       {Text(u"short.bin"), Empty(), Text(u"missing"), Empty(), Text(u"missing"), Empty(), Empty(),
        Number(u"0", 0, 0), Date(u"1970-01-01T00:00:00+00:00", Serial(25'569, 0), 0),
        Text(kDigitsDigest)}},
      // Not read: the bytes are not looked at.
      {u"locked.bin",
       valid,
       24,
       false,
       known,
       {Text(u"locked.bin"), Empty(), Text(u"could not be read"), Empty(),
        Text(u"could not be read"), Empty(), Empty(), known_size, known_time, Text(kDigest)}},
      // The name as it is: keeping it from a formula is the CSV's matter.
      {u"=1+1.bin",
       valid,
       24,
       true,
       {5, {}, 0, DigestState::kKnown, kDigest.substr(1)},
       {Text(u"=1+1.bin"), Number(u"123456", 123456, 0), Text(u"CRC/Parity OK"),
        Number(u"123456.00", 123456, 2), Text(u"CRC OK"), Text(valid_block), Text(valid_word),
        Number(u"5", 5, 0), Empty(), Empty()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.name));
    const std::vector<TableCell> row = DumpTableRowOf(c.name, c.bytes, c.got, c.readable, c.facts);
    ASSERT_EQ(row.size(), kTableColumnCount);
    for (std::size_t i = 0; i < kTableColumnCount; ++i) {
      EXPECT_EQ(row[i], c.want[i]) << Utf16ToUtf8(kTableColumns[i].key) << ": got " << Show(row[i])
                                   << ", want " << Show(c.want[i]);
    }
  }
}

// Modified times as serial days, worked out by hand (see Serial): at an
// offset east and west of UTC, before 1970, before the day serials count
// from, in the second before 1970 (a time is taken to its second toward the
// past), and times that cannot be shown, which leave the cell empty.
TEST(DumpTableTest, ModifiedAsSerialDays) {
  struct Case {
    std::int64_t ms;
    std::int32_t offset;
    TableCell want;
  };
  const std::vector<Case> cases = {
      {1'796'994'202'000, 60, Date(u"2026-12-11T14:03:22+01:00", Serial(46'367, 50'602), 60)},
      {1'796'994'202'999, 60, Date(u"2026-12-11T14:03:22+01:00", Serial(46'367, 50'602), 60)},
      // 13:03:22 UTC seen eight and a half hours west: 04:33:22 that day.
      {1'796'994'202'000, -510, Date(u"2026-12-11T04:33:22-08:30", Serial(46'367, 16'402), -510)},
      // Midnight on 1900-03-01, the first day spreadsheets number as we do.
      {-25'508 * kDayMs, 0, Date(u"1900-03-01T00:00:00+00:00", 61, 0)},
      // Noon the day before day 0.
      {-25'570 * kDayMs + kDayMs / 2, 0, Date(u"1899-12-29T12:00:00+00:00", -0.5, 0)},
      {-1, 0, Date(u"1969-12-31T23:59:59+00:00", Serial(25'568, 86'399), 0)},
      // 0000-01-01 is 719,528 days before 1970: 1,970 years of 365 days,
      // 478 leap days (the 493 years divisible by 4 from 0 to 1968, less
      // the 15 of 100 to 1900 not divisible by 400), then 25,569 - 719,528.
      {kYear0Ms, 0, Date(u"0000-01-01T00:00:00+00:00", Serial(-693'959, 0), 0)},
      {kYear0Ms, -1, Empty()},
      {kMaxTimeMs + 1, 0, Empty()},
      {0, kMaxOffsetMinutes + 1, Empty()},
  };
  for (const Case& c : cases) {
    const FileFacts facts = {{}, c.ms, c.offset, DigestState::kPending, {}};
    const TableCell cell = FileFactCells(facts)[1];
    EXPECT_EQ(cell, c.want) << c.ms << " at " << c.offset << ": got " << Show(cell);
  }
  // As the serial is usually written: 46367.585671296...
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.9f", Serial(46'367, 50'602));
  EXPECT_STREQ(shown, "46367.585671296");
}

// The CSV as written from a row's values, apart from the engine's writer: a
// number printed by the C library with its decimals, a time made again
// from its serial day and offset by the standard calendar, a text as a CSV
// field (a digest that reads as a number with an apostrophe).
std::u16string CsvOfValues(const std::vector<TableCell>& row) {
  using namespace std::chrono;
  std::u16string csv;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i != 0) csv += u',';
    const TableCell& cell = row[i];
    char text[80] = "";
    switch (cell.kind) {
      case Kind::kEmpty:
        break;
      case Kind::kText:
        if (kTableColumns[i].column == TableColumn::kSha256) {
          if (cell.text.find_first_not_of(u"0123456789e") == std::u16string::npos) csv += u'\'';
          csv += cell.text;
        } else {
          AppendCsvField(cell.text, csv);
        }
        break;
      case Kind::kNumber:
        std::snprintf(text, sizeof text, "%.*f", cell.decimals, cell.number);
        break;
      case Kind::kDateTime: {
        // Day 25,569 is 1970-01-01 (see Serial).
        const auto local = sys_seconds(seconds(std::llround(cell.number * 86'400))) - days(25'569);
        const sys_days day = floor<days>(local);
        const year_month_day date(day);
        const hh_mm_ss<seconds> time(local - day);
        const int year = static_cast<int>(date.year());
        const int off = std::abs(cell.offset_minutes);
        std::snprintf(text, sizeof text,
                      year > 9999 ? "+%06d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d"
                                  : "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                      year, static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()), cell.offset_minutes < 0 ? '-' : '+',
                      off / 60, off % 60);
        break;
      }
    }
    csv += Utf8ToUtf16(text);
  }
  csv += u"\r\n";
  return csv;
}

// Random dumps, most with some records damaged, with random file facts:
// the CSV row is the row's values written as CSV, and each number is the
// value its text shows.
TEST(DumpTableTest, CsvRowIsTheRowsValues) {
  std::mt19937_64 random(20261211);
  std::uniform_int_distribution<std::uint32_t> distance(2, 8'388'609);
  std::uniform_int_distribution<std::uint32_t> count(0, 0x0FFF'FFFF);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> damage(0, 5);
  std::uniform_int_distribution<std::size_t> got_of(0, kDumpBytesSize + 2);
  std::uniform_int_distribution<std::uint64_t> sizes(0, std::uint64_t{1} << 53);
  // From year 0 to past 10000, within the standard calendar's years.
  std::uniform_int_distribution<std::int64_t> moments(kYear0Ms, 253'402'300'799'999 * 3);
  std::uniform_int_distribution<std::int32_t> offsets(-kMaxOffsetMinutes, kMaxOffsetMinutes);
  std::uniform_int_distribution<int> digest_state(0, 3);
  const std::vector<std::u16string_view> names = {
      u"x.bin",          u"=1+1.bin", u"-5.bin",     u"a,b.bin",
      u"say \"hi\".bin", u"'q.bin",   u"x;=1+1.bin", u"\u00e9t\u00e9 \U0001F600.bin",
      u"12345.bin",      u""};
  for (int n = 0; n < 20'000; ++n) {
    Bytes bytes{};
    for (std::size_t i = 0; i < kRecordCount; ++i) {
      const auto record =
          fixture::EncodeRecord(distance(random), static_cast<std::uint8_t>(byte(random) & 0xF));
      std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(4 * i));
    }
    // Half the blocks have five records alike, which most often pass.
    if (n % 2 == 0)
      for (std::size_t i = 4; i < kRecordBlockSize; ++i) bytes[i] = bytes[i % 4];
    const auto word = fixture::EncodeCounterWord(count(random));
    std::copy(word.begin(), word.end(), bytes.begin() + kRecordBlockSize);
    if (damage(random) == 0)
      bytes[static_cast<std::size_t>(byte(random)) % kDumpBytesSize] ^=
          static_cast<std::uint8_t>(1u << (byte(random) % 8));

    FileFacts facts;
    if (damage(random) != 0) facts.size = sizes(random);
    if (damage(random) != 0) {
      facts.modified_ms = moments(random);
      facts.offset_minutes = offsets(random);
    }
    facts.digest_state = static_cast<DigestState>(digest_state(random));
    for (int i = 0; i < 64; ++i) {
      // Now and then a digest of digits only.
      const int digit = byte(random) % (n % 7 == 0 ? 10 : 16);
      facts.digest += static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
    }

    const std::u16string_view name = names[static_cast<std::size_t>(n) % names.size()];
    const std::size_t got = got_of(random);
    const bool readable = damage(random) != 0;
    const std::vector<TableCell> row = DumpTableRowOf(name, bytes, got, readable, facts);
    std::u16string csv;
    AppendCsvRow(name, bytes, got, readable, facts, csv);
    ASSERT_EQ(csv, CsvOfValues(row)) << n;
    for (const TableCell& cell : row) {
      if (cell.kind == Kind::kNumber) {
        ASSERT_EQ(cell.number, std::strtod(Utf16ToUtf8(cell.text).c_str(), nullptr)) << Show(cell);
      }
    }
  }
}

// The columns: keys for the page, the CSV's header from their English
// words, in the row's order.
TEST(DumpTableTest, Columns) {
  std::u16string keys;
  for (std::size_t i = 0; i < kTableColumnCount; ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kTableColumns[i].column), i);
    keys += kTableColumns[i].key;
    keys += u' ';
  }
  EXPECT_EQ(keys,
            u"name record-block-km record-block-verdict counter-word-km counter-word-verdict "
            u"record-block-bytes counter-word-bytes size modified sha256 ");
  std::u16string header;
  AppendCsvHeader(header);
  EXPECT_EQ(header,
            u"name,record block km,record block verdict,counter word km,counter word verdict,"
            u"record block bytes,counter word bytes,size in bytes,modified,sha256\r\n");
}

}  // namespace
}  // namespace dumpscan
