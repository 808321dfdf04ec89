#pragma once
// A dump's details as phrases (phrase.h): the sentence that sums up what
// its two stored forms still say, a row for each record and the counter
// word with every field, and the marks for the damaged records' bytes in
// the record block's report line. Every judgement the page shows about an
// opened dump is made here, from the facts (dump_facts.h): which records
// fail which test, what they give, the average and its rounding, where a
// short file ends. The page only words the phrases and lays them out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/dump_facts.h"
#include "engine/phrase.h"

namespace dumpscan {

// In the phrases below, hex digits are uppercase texts; a record's number
// is its text ("1".."5"); kilometres are texts as the report gives them
// ("123456" for a record, "123456.00" for the counter word).

/// The columns of a details row after its label, in order, and the phrase
/// each cell holds.
enum class DetailsColumn : std::size_t {
  kBytes = 0,  ///< literal: the bytes in hex ("3C 48 F0 3E")
  kValue,      ///< literal: V, or the counter word's count, in decimal ("964", "12345600")
  kCheck,      ///< details-check-pair {stored, computed}: the check nibbles
  kStepByte,   ///< details-step-byte {byte: two hex digits, parity: "odd" or
               ///< "even"}; literal "\u2014" for the counter word
  kSteps,      ///< literal: S in decimal ("63"); literal "\u2014" for the counter word
  kGives,      ///< details-gives {km}; details-gives-untrusted {km} when the form fails
  kResult,     ///< details-passes {}, or what fails: for a record
               ///< details-record-fails-checksum {stored, computed},
               ///< details-record-fails-parity {byte} or
               ///< details-record-fails-both {stored, computed, byte};
               ///< for the counter word details-counter-fails {stored, computed}
};
inline constexpr std::size_t kDetailsColumnCount = 7;

/// The message ids of the details' column titles: the row label's first,
/// then one per DetailsColumn. Their messages take no arguments.
inline constexpr std::array<std::u16string_view, 1 + kDetailsColumnCount> kDetailsColumnTitleIds = {
    u"details-column-form",  u"details-column-bytes",     u"details-column-value",
    u"details-column-check", u"details-column-step-byte", u"details-column-steps",
    u"details-column-gives", u"details-column-result"};

/// One record's or the counter word's row.
struct DetailsRow {
  /// details-record {record} or details-counter-word {}.
  Phrase label;
  bool passes = false;  ///< all of its tests pass
  std::array<Phrase, kDetailsColumnCount> cells;
  /// A cell whose field is the one a failed test is about: the check nibble
  /// when the checksum fails, the step byte when the parity test fails.
  std::array<bool, kDetailsColumnCount> bad{};
};

/// A damaged record's bytes in the record block's report line: where they
/// show (an offset into the line's text and a length, as RecordBytesInLine)
/// and what the mark says, the failed tests as the row's result cell gives
/// them: details-mark-checksum {record, stored, computed},
/// details-mark-parity {record, byte} or details-mark-both {record,
/// stored, computed, byte}.
struct DetailsMark {
  std::size_t offset = 0;
  std::size_t length = 0;
  Phrase title;
};

/// A dump's details.
struct DumpDetails {
  /// One paragraph, in parts the page joins with a space:
  ///  - details-unreadable {}, alone, when the file could not be read;
  ///  - details-too-short {byte: number, kRecordBlockEnd}, alone, when the
  ///    file ends before the record block does;
  ///  - otherwise, first for each way of failing that some records fail,
  ///    in this order, details-fail-checksum, details-fail-parity and
  ///    details-fail-both {records: list of their numbers, count: number
  ///    of them};
  ///  - then what the passing records give, one of: details-none-pass {};
  ///    details-all-pass {km} when all five give the same distance;
  ///    details-all-pass-differ {kms: list of the five, km: the report's
  ///    average} when they differ and their sum divides by five, or
  ///    details-all-pass-differ-rounded {kms, km} when the average is
  ///    rounded down; details-some-pass {records, count, km} when the
  ///    records that pass give the same distance (as one record does);
  ///    details-some-pass-differ {records, count, kms} when they do not;
  ///  - then what the counter word gives: details-no-counter-word {byte:
  ///    number, kCounterWordEnd} when the file ends before it,
  ///    details-counter-passes {km}, or details-counter-fails-sentence
  ///    {stored, computed, km}.
  std::vector<Phrase> sentence;
  /// Five record rows, then the counter word's when the file holds it;
  /// none when the file could not be read or lacks the record block.
  std::vector<DetailsRow> rows;
  /// One per record that fails a test, in record order; none when all pass.
  std::vector<DetailsMark> marks;
};

/// The details of a dump of which `got` bytes (0..kDumpBytesSize; more
/// counts as kDumpBytesSize) were read into `bytes` from kRecordBlockOffset,
/// as DumpFactsOf takes them; `readable` is false for a file that could not
/// be opened or read (its `got` is then not looked at). Bytes past `got`
/// are not looked at.
DumpDetails DumpDetailsOf(std::span<const std::uint8_t, kDumpBytesSize> bytes, std::size_t got,
                          bool readable);

}  // namespace dumpscan
