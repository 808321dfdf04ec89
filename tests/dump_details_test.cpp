/*
 * Checks the explanation DumpDetailsOf builds from a raw dump: sentence parts, table rows and
 * marks on records that fail. Hand-made records and a counter word are packed into a byte buffer,
 * passed in with a byte count and a readable flag, and the result is turned into text by
 * PhraseText and compared with literal strings. A parameterized test compares all three outputs
 * for whole sample dumps. A plain test then compares just the sentence for further mixes of
 * passing and failing records.
 */
#include "engine/dump_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/phrase_text.h"

namespace dumpscan {
namespace {

using Bytes = std::array<std::uint8_t, kDumpBytesSize>;
using Record = std::array<std::uint8_t, 4>;
using Word = std::array<std::uint8_t, kCounterWordSize>;

// Records and counter words whose fields were worked out by hand (see
// dump_facts_test.cpp for each one's V, check nibble and step byte).
constexpr Record k123456 = {0x3C, 0x48, 0xF0, 0x3E};
// The low nibble of the second byte holds the stored check, so 48 to 49 changes 8 to 9 and leaves
// V at 0x3C4. The checksum fails, yet the record still decodes to 123456.
constexpr Record k123456BadCheck = {0x3C, 0x49, 0xF0, 0x3E};
// 3E to BE sets the top bit, so five set bits become six and the parity is even. The step count
// comes from the low seven bits, so it stays 63 and so does the distance.
constexpr Record k123456BadParity = {0x3C, 0x48, 0xF0, 0xBE};
constexpr Record k123456BadBoth = {0x3C, 0x49, 0xF0, 0xBE};
constexpr Record k32775 = {0x10, 0x0B, 0xF0, 0x85};
// Dropping the top bit of 85 leaves two set bits instead of three. The parity test fails while S
// stays 6 and the distance stays 32775.
constexpr Record k32775EvenStep = {0x10, 0x0B, 0xF0, 0x05};
constexpr Record k32903 = {0x10, 0x1C, 0xF0, 0x85};
constexpr Record k2 = {0x00, 0x06, 0xF0, 0x80};
// V = 0 with step byte 85 (S = 6): 7 km.
constexpr Record k7 = {0x00, 0x06, 0xF0, 0x85};
// Both tests fail here: the value gives check 9 against a stored 0, and a step byte with no set
// bits counts as even.
constexpr Record kZeros = {0, 0, 0, 0};
constexpr Record kOnes = {0xFF, 0xFF, 0xFF, 0xFF};
// The top nibble A is the check; the other 28 bits, 0x0BC6100, are the count 12345600 in
// hundredths of a kilometre, or 123456.00 km.
constexpr Word k12345600 = {0xA0, 0xBC, 0x61, 0x00};
constexpr Word k3277400 = {0xB0, 0x32, 0x02, 0x58};
// 3280000 with its check nibble changed from F to E.
constexpr Word k3280000BadCheck = {0xE0, 0x32, 0x0C, 0x80};

// Lays out a full dump buffer: record i at bytes 4*i to 4*i + 3, then the counter word. With five
// records the last one ends at byte 19 and the word starts at byte 20. A short file is modelled by
// the byte count given to DumpDetailsOf, not by a smaller buffer.
Bytes DumpBytes(const std::array<Record, kRecordCount>& records, const Word& word) {
  Bytes bytes{};
  for (std::size_t i = 0; i < kRecordCount; ++i)
    for (std::size_t k = 0; k < 4; ++k) bytes[4 * i + k] = records[i][k];
  for (std::size_t k = 0; k < kCounterWordSize; ++k) bytes[kRecordBlockSize + k] = word[k];
  return bytes;
}

// The index is zero-based and must be below kRecordCount, while the expected texts number records
// from 1: index 2 changes what they call record 3. Passing the same record twice gives five equal
// ones.
std::array<Record, kRecordCount> FiveWith(const Record& record, std::size_t i,
                                          const Record& other) {
  std::array<Record, kRecordCount> records = {record, record, record, record, record};
  records[i] = other;
  return records;
}

// A row as the page gets it: its label and its seven cells as PhraseText
// writes them, and the columns marked bad after them.
struct ExpectedRow {
  std::string label;
  // Position matters, since cell k is compared with column k. Plain text appears in single quotes,
  // a phrase as its key with arguments in braces.
  std::array<std::string, kDetailsColumnCount> cells;
  // Left empty, it also means that the row as a whole must pass.
  std::vector<DetailsColumn> bad = {};
};

// The span a mark covers. In the cases offsets are 7, 19 and 31 for records 1, 2 and 3, so a
// record takes 12 characters, and the length 11 is four hex pairs with three spaces, without the
// gap that follows.
struct ExpectedMark {
  std::size_t offset;
  std::size_t length;
  std::string title;
};

struct DetailsCase {
  std::string what;
  Bytes bytes;
  // How many of the bytes count as having arrived; the buffer itself is full size in every case.
  std::size_t got;
  bool readable;
  std::vector<std::string> sentence;
  std::vector<ExpectedRow> rows;
  std::vector<ExpectedMark> marks;
};

// A record's label, appended rather than "literal" + std::string: GCC 12
// gives a false -Wrestrict warning for that form when it inlines it (armhf).
std::string RecordLabel(int n) {
  std::string label = "details-record{record=";
  label += std::to_string(n);
  label += '}';
  return label;
}

// The distance follows from the cells before it: 128 * 964 + 63 + 1 = 123456. The number n is
// one-based and appears in the label alone.
ExpectedRow Good123456(int n) {
  return {RecordLabel(n),
          {"'3C 48 F0 3E'", "'964'", "details-check-pair{stored=8,computed=8}",
           "details-step-byte{byte=3E,parity=odd}", "'63'", "details-gives{km=123456}",
           "details-passes{}"}};
}
// Worked the same way: 128 * 256 + 6 + 1 = 32775.
ExpectedRow Good32775(int n) {
  return {RecordLabel(n),
          {"'10 0B F0 85'", "'256'", "details-check-pair{stored=B,computed=B}",
           "details-step-byte{byte=85,parity=odd}", "'6'", "details-gives{km=32775}",
           "details-passes{}"}};
}
ExpectedRow Good2(int n) {
  return {
      RecordLabel(n),
      {"'00 06 F0 80'", "'0'", "details-check-pair{stored=6,computed=6}",
       "details-step-byte{byte=80,parity=odd}", "'1'", "details-gives{km=2}", "details-passes{}"}};
}
// The word has no step byte, so both step columns hold a dash.
const ExpectedRow kWord12345600 = {
    "details-counter-word{}",
    {"'A0 BC 61 00'", "'12345600'", "details-check-pair{stored=A,computed=A}", "'\u2014'",
     "'\u2014'", "details-gives{km=123456.00}", "details-passes{}"}};

// In the averaged case 4 * 32775 + 32903 = 164003, and a fifth of that is 32800.6, so the phrase
// is the rounded one with 32800. Its counter word fails but adds no mark; marks are expected for
// failing records alone. With 22 bytes the word is incomplete and loses its row, with 19 the last
// record is cut and no rows remain, and an unreadable dump gives one sentence even though all its
// bytes are there.
std::vector<DetailsCase> Cases() {
  return {
      {"valid",
       DumpBytes(FiveWith(k123456, 0, k123456), k12345600),
       kDumpBytesSize,
       true,
       {"details-all-pass{km=123456}", "details-counter-passes{km=123456.00}"},
       {Good123456(1), Good123456(2), Good123456(3), Good123456(4), Good123456(5), kWord12345600},
       {}},
      {"averaged_with_a_failing_counter_word",
       DumpBytes(FiveWith(k32775, 4, k32903), k3280000BadCheck),
       kDumpBytesSize,
       true,
       {"details-all-pass-differ-rounded{kms=[32775,32775,32775,32775,32903],km=32800}",
        "details-counter-fails-sentence{stored=E,computed=F,km=32800.00}"},
       {Good32775(1),
        Good32775(2),
        Good32775(3),
        Good32775(4),
        {"details-record{record=5}",
         {"'10 1C F0 85'", "'257'", "details-check-pair{stored=C,computed=C}",
          "details-step-byte{byte=85,parity=odd}", "'6'", "details-gives{km=32903}",
          "details-passes{}"}},
        {"details-counter-word{}",
         {"'E0 32 0C 80'", "'3280000'", "details-check-pair{stored=E,computed=F}", "'\u2014'",
          "'\u2014'", "details-gives-untrusted{km=32800.00}",
          "details-counter-fails{stored=E,computed=F}"},
         {DetailsColumn::kCheck}}},
       {}},
      {"checksum_error",
       DumpBytes(FiveWith(k123456, 0, k123456BadCheck), k12345600),
       kDumpBytesSize,
       true,
       {"details-fail-checksum{records=[1],count=#1}",
        "details-some-pass{records=[2,3,4,5],count=#4,km=123456}",
        "details-counter-passes{km=123456.00}"},
       {{"details-record{record=1}",
         {"'3C 49 F0 3E'", "'964'", "details-check-pair{stored=9,computed=8}",
          "details-step-byte{byte=3E,parity=odd}", "'63'", "details-gives-untrusted{km=123456}",
          "details-record-fails-checksum{stored=9,computed=8}"},
         {DetailsColumn::kCheck}},
        Good123456(2),
        Good123456(3),
        Good123456(4),
        Good123456(5),
        kWord12345600},
       {{7, 11, "details-mark-checksum{record=1,stored=9,computed=8}"}}},
      {"parity_error",
       DumpBytes(FiveWith(k32775, 2, k32775EvenStep), k3277400),
       kDumpBytesSize,
       true,
       {"details-fail-parity{records=[3],count=#1}",
        "details-some-pass{records=[1,2,4,5],count=#4,km=32775}",
        "details-counter-passes{km=32774.00}"},
       {Good32775(1),
        Good32775(2),
        {"details-record{record=3}",
         {"'10 0B F0 05'", "'256'", "details-check-pair{stored=B,computed=B}",
          "details-step-byte{byte=05,parity=even}", "'6'", "details-gives-untrusted{km=32775}",
          "details-record-fails-parity{byte=05}"},
         {DetailsColumn::kStepByte}},
        Good32775(4),
        Good32775(5),
        {"details-counter-word{}",
         {"'B0 32 02 58'", "'3277400'", "details-check-pair{stored=B,computed=B}", "'\u2014'",
          "'\u2014'", "details-gives{km=32774.00}", "details-passes{}"}}},
       {{31, 11, "details-mark-parity{record=3,byte=05}"}}},
      {"both_tests_fail_in_one_record",
       DumpBytes(FiveWith(k123456, 1, k123456BadBoth), k12345600),
       kDumpBytesSize,
       true,
       {"details-fail-both{records=[2],count=#1}",
        "details-some-pass{records=[1,3,4,5],count=#4,km=123456}",
        "details-counter-passes{km=123456.00}"},
       {Good123456(1),
        {"details-record{record=2}",
         {"'3C 49 F0 BE'", "'964'", "details-check-pair{stored=9,computed=8}",
          "details-step-byte{byte=BE,parity=even}", "'63'", "details-gives-untrusted{km=123456}",
          "details-record-fails-both{stored=9,computed=8,byte=BE}"},
         {DetailsColumn::kCheck, DetailsColumn::kStepByte}},
        Good123456(3),
        Good123456(4),
        Good123456(5),
        kWord12345600},
       {{19, 11, "details-mark-both{record=2,stored=9,computed=8,byte=BE}"}}},
      {"short_of_the_counter_word",
       DumpBytes(FiveWith(k2, 0, k2), Word{}),
       22,
       true,
       {"details-all-pass{km=2}", "details-no-counter-word{byte=#1932}"},
       {Good2(1), Good2(2), Good2(3), Good2(4), Good2(5)},
       {}},
      {"short_of_the_record_block",
       DumpBytes(FiveWith(k2, 0, k2), Word{}),
       19,
       true,
       {"details-too-short{byte=#1928}"},
       {},
       {}},
      {"unreadable",
       DumpBytes(FiveWith(k123456, 0, k123456), k12345600),
       kDumpBytesSize,
       false,
       {"details-unreadable{}"},
       {},
       {}},
  };
}

// Keeps one string per part, so a comparison also catches a missing, extra or reordered part.
std::vector<std::string> SentenceText(const DumpDetails& details) {
  std::vector<std::string> parts;
  for (const Phrase& part : details.sentence) parts.push_back(PhraseText(part));
  return parts;
}

// Named in test listings by what it is, not by its bytes.
void PrintTo(const DetailsCase& c, std::ostream* os) { *os << c.what; }

// The instantiation below registers this suite as Samples/DumpDetailsTest. That keeps it apart
// from the plain TEST under the same name, which has another fixture class; gtest rejects two
// fixture classes in one suite.
class DumpDetailsTest : public testing::TestWithParam<DetailsCase> {};

TEST_P(DumpDetailsTest, SaysWhatTheDumpHolds) {
  const DetailsCase& c = GetParam();
  const DumpDetails details = DumpDetailsOf(c.bytes, c.got, c.readable);
  EXPECT_EQ(SentenceText(details), c.sentence);
  // Stops the test on a mismatch, because the loop indexes both lists by the expected size and
  // could run past the end of the actual one.
  ASSERT_EQ(details.rows.size(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const DetailsRow& row = details.rows[i];
    const ExpectedRow& expected = c.rows[i];
    SCOPED_TRACE(expected.label);
    EXPECT_EQ(PhraseText(row.label), expected.label);
    // Ties the row's verdict to its columns: a row passes exactly when no column is expected to be
    // bad.
    EXPECT_EQ(row.passes, expected.bad.empty());
    for (std::size_t k = 0; k < kDetailsColumnCount; ++k) {
      EXPECT_EQ(PhraseText(row.cells[k]), expected.cells[k]) << "column " << k;
      // Turns the list of bad columns into a flag for column k, so a column wrongly marked bad
      // fails the test as well as one left unmarked. The cast relies on DetailsColumn values being
      // numbered in cell order.
      const bool bad = std::find(expected.bad.begin(), expected.bad.end(),
                                 static_cast<DetailsColumn>(k)) != expected.bad.end();
      EXPECT_EQ(row.bad[k], bad) << "column " << k;
    }
  }
  // Fatal for the same reason as the row count: the marks are indexed next.
  ASSERT_EQ(details.marks.size(), c.marks.size());
  for (std::size_t i = 0; i < c.marks.size(); ++i) {
    EXPECT_EQ(details.marks[i].offset, c.marks[i].offset);
    EXPECT_EQ(details.marks[i].length, c.marks[i].length);
    EXPECT_EQ(PhraseText(details.marks[i].title), c.marks[i].title);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, DumpDetailsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<DetailsCase>& param_info) {
                           // The case name becomes part of the test name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return param_info.param.what;
                         });

// The sentence for the other ways the five records can stand: several
// failing each kind of test, none passing, some passing with different
// distances, one passing, and records that differ but average exactly.
TEST(DumpDetailsTest, SentenceForEachWayTheRecordsStand) {
  struct Case {
    std::array<Record, kRecordCount> records;
    std::vector<std::string> sentence;  // before the counter word's part
  };
  // Failures come first, in the order checksum, parity, both, and a kind with no records adds no
  // part. Then comes what passes: one distance if the passing records agree, a list if they
  // differ, with no average while any record fails. In the last case 2 + 2 + 2 + 2 + 7 = 15
  // divides by 5 exactly, so the phrase is the one without rounding.
  const std::vector<Case> cases = {
      {{k123456BadCheck, k123456BadParity, k123456BadBoth, kZeros, kOnes},
       {"details-fail-checksum{records=[1],count=#1}", "details-fail-parity{records=[2],count=#1}",
        "details-fail-both{records=[3,4,5],count=#3}", "details-none-pass{}"}},
      {{k123456, k32775, k32903, k123456BadCheck, k123456BadCheck},
       {"details-fail-checksum{records=[4,5],count=#2}",
        "details-some-pass-differ{records=[1,2,3],count=#3,kms=[123456,32775,32903]}"}},
      {{k123456, k123456BadParity, k123456BadParity, k123456BadParity, k123456BadParity},
       {"details-fail-parity{records=[2,3,4,5],count=#4}",
        "details-some-pass{records=[1],count=#1,km=123456}"}},
      {{k2, k2, k123456BadBoth, k123456BadBoth, k2},
       {"details-fail-both{records=[3,4],count=#2}",
        "details-some-pass{records=[1,2,5],count=#3,km=2}"}},
      {{k2, k2, k2, k2, k7}, {"details-all-pass-differ{kms=[2,2,2,2,7],km=3}"}},
  };
  for (const Case& c : cases) {
    // The same valid counter word serves every case, even where the records give 2 km, so its part
    // of the sentence depends on its own check and not on the records.
    const DumpDetails details =
        DumpDetailsOf(DumpBytes(c.records, k12345600), kDumpBytesSize, true);
    std::vector<std::string> sentence = c.sentence;
    // The counter word's part comes last, after everything said about the records.
    sentence.emplace_back("details-counter-passes{km=123456.00}");
    EXPECT_EQ(SentenceText(details), sentence);
  }
}

}  // namespace
}  // namespace dumpscan
