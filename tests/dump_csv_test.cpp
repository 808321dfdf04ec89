#include "engine/dump_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/dump_fixture.h"

namespace dumpscan {
namespace {

using Bytes = std::array<std::uint8_t, kDumpBytesSize>;

// Digests as a file's facts hold them: one made up, and that of no bytes.
const std::u16string kDigest = u"96c3e6e0f9cd1d8a2c0c8e8f62a4c6a2b0e3bd4a0a7bfc30d2a5a1e8b3c7d9f1";
const std::u16string kEmptyDigest =
    u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

Bytes DumpBytes(const std::array<std::uint8_t, kRecordBlockSize>& block,
                const std::array<std::uint8_t, kCounterWordSize>& word) {
  Bytes bytes{};
  std::copy(block.begin(), block.end(), bytes.begin());
  std::copy(word.begin(), word.end(), bytes.begin() + kRecordBlockSize);
  return bytes;
}

// The expected rows are written out in full, by hand, from the fixture's
// bytes (see dump_facts_test.cpp for how each record reads).
TEST(DumpCsvTest, RowsForEachKindOfDump) {
  const Bytes valid =
      DumpBytes(fixture::EncodeRecordBlock(123456), fixture::EncodeCounterWord(12345600));
  auto broken_block = fixture::EncodeRecordBlock(123456);
  broken_block[1] ^= 0x01;
  auto broken_word = fixture::EncodeCounterWord(3280000);
  broken_word[0] ^= 0x10;
  // The file's facts: all known, some, none.
  const FileFacts known = {2048, 1'796'994'202'000, 60, DigestState::kKnown, kDigest};
  const FileFacts sized = {1930, 0, -210, DigestState::kUnread, {}};
  const FileFacts unknown = {};
  std::u16string csv;
  AppendCsvHeader(csv);
  AppendCsvRow(u"valid.bin", valid, 24, true, known, csv);
  AppendCsvRow(u"checksum-error.bin", DumpBytes(broken_block, broken_word), 24, true, unknown, csv);
  AppendCsvRow(u"short.bin", DumpBytes(fixture::EncodeRecordBlock(2), {}), 22, true, sized, csv);
  // Read, but it ends before the record block: too short for either form.
  AppendCsvRow(u"empty.bin", Bytes{}, 0, true, {0, 0, 0, DigestState::kKnown, kEmptyDigest}, csv);
  // Not read: whatever the buffer holds is not looked at.
  AppendCsvRow(u"locked.bin", valid, 24, false, sized, csv);
  AppendCsvRow(u"-5.bin", Bytes{}, 0, false, unknown, csv);
  EXPECT_EQ(
      csv,
      u"name,record block km,record block verdict,counter word km,counter word verdict,"
      u"record block bytes,counter word bytes,size in bytes,modified,sha256\r\n"
      u"valid.bin,123456,CRC/Parity OK,123456.00,CRC OK,"
      u"3C 48 F0 3E 3C 48 F0 3E 3C 48 F0 3E 3C 48 F0 3E 3C 48 F0 3E,A0 BC 61 00,"
      u"2048,2026-12-11T14:03:22+01:00,"
      u"96c3e6e0f9cd1d8a2c0c8e8f62a4c6a2b0e3bd4a0a7bfc30d2a5a1e8b3c7d9f1\r\n"
      u"checksum-error.bin,,Crc And/Or Parity Error,,Crc And/Or Parity Error,"
      u"3C 49 F0 3E 3C 48 F0 3E 3C 48 F0 3E 3C 48 F0 3E 3C 48 F0 3E,E0 32 0C 80,,,\r\n"
      u"short.bin,2,CRC/Parity OK,,missing,"
      u"00 06 F0 80 00 06 F0 80 00 06 F0 80 00 06 F0 80 00 06 F0 80,,"
      u"1930,1969-12-31T20:30:00-03:30,\r\n"
      u"empty.bin,,missing,,missing,,,0,1970-01-01T00:00:00+00:00,"
      u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\r\n"
      u"locked.bin,,could not be read,,could not be read,,,1930,1969-12-31T20:30:00-03:30,\r\n"
      u"'-5.bin,,could not be read,,could not be read,,,,,\r\n");
}

// The texts one after another (not u"literal" + std::u16string, for which
// GCC 12 gives a false -Wrestrict warning when it inlines it).
std::u16string Cat(std::u16string_view a, std::u16string_view b) {
  std::u16string text(a);
  text += b;
  return text;
}

// The facts' cells: a digest a spreadsheet would read as a number gets the
// apostrophe that keeps it text; one not known, or not well formed, is an
// empty cell, as is a time that cannot be shown.
TEST(DumpCsvTest, FileFactCells) {
  const std::u16string all_digits(64, u'7');
  std::u16string exponent = u"1e";
  exponent += std::u16string(62, u'9');
  std::u16string letters_e(63, u'e');
  letters_e += u'0';
  const std::vector<std::pair<FileFacts, std::u16string>> cases = {
      {{5, 0, 0, DigestState::kKnown, kDigest}, Cat(u",5,1970-01-01T00:00:00+00:00,", kDigest)},
      {{5, 0, 0, DigestState::kKnown, all_digits},
       Cat(u",5,1970-01-01T00:00:00+00:00,'", all_digits)},
      {{5, 0, 0, DigestState::kKnown, exponent}, Cat(u",5,1970-01-01T00:00:00+00:00,'", exponent)},
      {{5, 0, 0, DigestState::kKnown, letters_e},
       Cat(u",5,1970-01-01T00:00:00+00:00,'", letters_e)},
      {{{}, {}, 0, DigestState::kKnown, kDigest.substr(1)}, u",,,"},
      {{{}, {}, 0, DigestState::kPending, kDigest}, u",,,"},
      {{{}, {}, 0, DigestState::kStopped, kDigest}, u",,,"},
      {{{}, {}, 0, DigestState::kUnread, kDigest}, u",,,"},
      {{18'446'744'073'709'551'615u, -62'167'219'200'001, 0, DigestState::kPending, {}},
       u",18446744073709551615,,"},
  };
  for (const auto& [facts, expected] : cases) {
    std::u16string out;
    AppendCsvFileFacts(facts, out);
    EXPECT_EQ(out, expected);
  }
}

// What a spreadsheet would take for a formula, or would take an apostrophe
// from, starts with an apostrophe; quoting is as before, the apostrophe
// inside the quotes.
TEST(DumpCsvTest, FieldsQuotedAndKeptFromFormulas) {
  const std::vector<std::pair<std::u16string_view, std::u16string_view>> cases = {
      {u"plain name.bin", u"plain name.bin"},
      {u"a,b.bin", u"\"a,b.bin\""},
      // Split there by a spreadsheet whose list separator is a semicolon.
      {u"x;=1+1.bin", u"\"x;=1+1.bin\""},
      {u"a;b.bin", u"\"a;b.bin\""},
      {u"say \"hi\".bin", u"\"say \"\"hi\"\".bin\""},
      {u"two\nlines.bin", u"\"two\nlines.bin\""},
      {u"cr\r.bin", u"\"cr\r.bin\""},
      {u"\u00e9t\u00e9 \U0001F600.bin", u"\u00e9t\u00e9 \U0001F600.bin"},
      {u"", u""},
      {u"=1+1.bin", u"'=1+1.bin"},
      {u"=HYPERLINK(\"x\";\"y\").bin", u"\"'=HYPERLINK(\"\"x\"\";\"\"y\"\").bin\""},
      {u"+49.bin", u"'+49.bin"},
      {u"-5.bin", u"'-5.bin"},
      {u"@SUM(A1).bin", u"'@SUM(A1).bin"},
      {u"\tab.bin", u"'\tab.bin"},
      {u"\r.bin", u"\"'\r.bin\""},
      {u"=a,b.bin", u"\"'=a,b.bin\""},
      {u"=", u"'="},
      // Only the first character counts.
      {u"a=1+1.bin", u"a=1+1.bin"},
      {u"x-5.bin", u"x-5.bin"},
      // An apostrophe of its own is kept from the spreadsheets that hide one.
      {u"'quoted.bin", u"''quoted.bin"},
      {u"'", u"''"},
      // Full-width = + - @ start no formula in LibreOffice or Gnumeric
      // (csv_in_spreadsheets opens such names).
      {u"\uFF1D1+1.bin", u"\uFF1D1+1.bin"},
      {u"\uFF0B49.bin", u"\uFF0B49.bin"},
      {u"\uFF0D5.bin", u"\uFF0D5.bin"},
      {u"\uFF20SUM(A1).bin", u"\uFF20SUM(A1).bin"},
  };
  for (const auto& [field, expected] : cases) {
    std::u16string out = u"x";
    AppendCsvField(field, out);
    std::u16string want = u"x";
    want += expected;
    EXPECT_EQ(out, want);
  }
}

}  // namespace
}  // namespace dumpscan
