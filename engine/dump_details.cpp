/*
 * Turns the facts of one dump into phrases, each a message id with arguments or a literal text,
 * and decides here which message fits. DumpDetailsOf drives it: an unreadable file, or one that
 * ends before the record block does, gets a single sentence part and nothing else. Otherwise
 * SayRecordBlock and SayCounterWord fill the sentence, then one loop over the records adds a row
 * for each and a mark for each that fails, and the counter word's row comes last if the file holds
 * it. The helpers share no state beyond constants. Records are indexed from 0 in the code and
 * numbered from 1 in the phrases.
 */
#include "engine/dump_details.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/plain_text.h"
#include "engine/record_block.h"

// A fixed text is given to a string as a new string
// (`text = std::u16string(u"…")`), never as a bare literal: for the
// literal's assignment GCC 12 on s390x warns of an overlapping copy that
// cannot happen (-Wrestrict), an error under warnings-as-errors.

namespace dumpscan {
namespace {

// Writes exactly `digits` digits, keeping leading zeros and dropping higher bits. Hex(0x3E, 2)
// shifts by 4 and then by 0, giving "3E". `digits` must stay at 8 or below, since shifting a
// 32-bit value by 32 or more is undefined; 0 gives an empty text.
std::u16string Hex(std::uint32_t value, int digits) {
  constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
  std::u16string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
  return text;
}

std::u16string Decimal(std::uint64_t n) {
  std::u16string text;
  AppendDecimal(n, text);
  return text;
}

std::u16string Bytes(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  AppendByteList(bytes, text);
  return text;
}

// The records' numbers as the phrases list them.
std::vector<std::u16string> Numbers(const std::vector<std::size_t>& numbers) {
  std::vector<std::u16string> items;
  items.reserve(numbers.size());
  for (const std::size_t n : numbers) items.push_back(Decimal(n));
  return items;
}

// The message ids for what a record fails, one per way of failing, so that
// the result cell and the mark say the same thing.
struct FailureIds {
  std::u16string_view checksum;
  std::u16string_view parity;
  std::u16string_view both;
};
constexpr FailureIds kResultIds = {u"details-record-fails-checksum", u"details-record-fails-parity",
                                   u"details-record-fails-both"};
constexpr FailureIds kMarkIds = {u"details-mark-checksum", u"details-mark-parity",
                                 u"details-mark-both"};

// What a failing record fails, after `arguments` (the mark's record number):
// the check nibbles when its checksum fails, the step byte when its parity
// test does.
Phrase RecordFailure(const RecordFacts& record, const FailureIds& ids,
                     std::vector<PhraseArgument> arguments) {
  // New arguments go after those passed in, so a mark for record 3 that fails only parity on step
  // byte 3F carries record "3", then byte "3F". A record that fails both tests gets stored,
  // computed and byte.
  if (!record.checksum_passes) {
    arguments.push_back(TextArgument(u"stored", Hex(record.stored_check, 1)));
    arguments.push_back(TextArgument(u"computed", Hex(record.value_check, 1)));
  }
  if (!record.parity_passes) arguments.push_back(TextArgument(u"byte", Hex(record.step_byte, 2)));
  // Expects a record that fails at least one test: a passing checksum is taken to mean that parity
  // failed. Both callers ask only when `passes` is false.
  const std::u16string_view id = record.checksum_passes ? ids.parity
                                 : record.parity_passes ? ids.checksum
                                                        : ids.both;
  return Said(id, std::move(arguments));
}

Phrase CheckPair(std::uint8_t stored, std::uint8_t computed) {
  return Said(u"details-check-pair", {TextArgument(u"stored", Hex(stored, 1)),
                                      TextArgument(u"computed", Hex(computed, 1))});
}

Phrase Gives(std::u16string kilometres, bool passes) {
  return Said(passes ? u"details-gives" : u"details-gives-untrusted",
              {TextArgument(u"km", std::move(kilometres))});
}

// The enum's value is the index into `cells`, and into `bad` and the column titles after the
// label's, so reordering DetailsColumn means reordering the titles too. The reference points into
// `row` and lasts only as long as it does.
Phrase& Cell(DetailsRow& row, DetailsColumn column) {
  return row.cells[static_cast<std::size_t>(column)];
}

DetailsRow RecordRow(const RecordFacts& record, std::size_t i) {
  DetailsRow row;
  row.label = Said(u"details-record", {TextArgument(u"record", Decimal(i + 1))});
  row.passes = record.passes;
  Cell(row, DetailsColumn::kBytes) = Literal(Bytes(record.bytes));
  Cell(row, DetailsColumn::kValue) = Literal(Decimal(record.value));
  Cell(row, DetailsColumn::kCheck) = CheckPair(record.stored_check, record.value_check);
  Cell(row, DetailsColumn::kStepByte) =
      Said(u"details-step-byte",
           {TextArgument(u"byte", Hex(record.step_byte, 2)),
            TextArgument(u"parity", std::u16string(record.odd_parity ? u"odd" : u"even"))});
  Cell(row, DetailsColumn::kSteps) = Literal(Decimal(record.steps));
  // A failing record still shows its distance; only the message id changes, so the reader sees the
  // number marked as untrusted instead of a blank.
  Cell(row, DetailsColumn::kGives) = Gives(Decimal(record.distance), record.passes);
  Cell(row, DetailsColumn::kResult) =
      record.passes ? Said(u"details-passes") : RecordFailure(record, kResultIds, {});
  // The two flags are set independently, so a record that fails both tests has two bad cells.
  row.bad[static_cast<std::size_t>(DetailsColumn::kCheck)] = !record.checksum_passes;
  row.bad[static_cast<std::size_t>(DetailsColumn::kStepByte)] = !record.parity_passes;
  return row;
}

DetailsRow CounterWordRow(const CounterWordFacts& word) {
  DetailsRow row;
  row.label = Said(u"details-counter-word");
  row.passes = word.passes;
  Cell(row, DetailsColumn::kBytes) = Literal(Bytes(word.bytes));
  Cell(row, DetailsColumn::kValue) = Literal(Decimal(word.count));
  Cell(row, DetailsColumn::kCheck) = CheckPair(word.stored_check, word.count_check);
  // The counter word has no step byte: the dash reads the same everywhere.
  Cell(row, DetailsColumn::kStepByte) = Literal(std::u16string(u"\u2014"));
  Cell(row, DetailsColumn::kSteps) = Literal(std::u16string(u"\u2014"));
  Cell(row, DetailsColumn::kGives) =
      Gives(std::u16string(word.kilometres_text.View()), word.passes);
  Cell(row, DetailsColumn::kResult) =
      word.passes
          ? Said(u"details-passes")
          : Said(u"details-counter-fails", {TextArgument(u"stored", Hex(word.stored_check, 1)),
                                            TextArgument(u"computed", Hex(word.count_check, 1))});
  // The counter word has one test, so `passes` alone decides the check cell, and the step byte
  // cell is never bad.
  row.bad[static_cast<std::size_t>(DetailsColumn::kCheck)] = !word.passes;
  return row;
}

// What the record block's records say, for the sentence.
void SayRecordBlock(const RecordBlockFacts& block, std::vector<Phrase>& sentence) {
  struct Kind {
    std::u16string_view id;
    bool checksum_passes;
    bool parity_passes;
  };
  constexpr std::array<Kind, 3> kKinds = {{
      {u"details-fail-checksum", false, true},
      {u"details-fail-parity", true, false},
      {u"details-fail-both", false, false},
  }};
  // The three kinds exclude one another, so a record is listed at most once, and one that passes
  // both tests is in none. If record 2 fails its checksum only and record 4 fails both, the
  // sentence gets a checksum part listing 2, then a part for both listing 4.
  for (const Kind& kind : kKinds) {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < kRecordCount; ++i) {
      const RecordFacts& r = block.records[i];
      if (r.checksum_passes == kind.checksum_passes && r.parity_passes == kind.parity_passes)
        numbers.push_back(i + 1);
    }
    if (numbers.empty()) continue;
    sentence.push_back(Said(kind.id, {ListArgument(u"records", Numbers(numbers)),
                                      NumberArgument(u"count", numbers.size())}));
  }

  std::vector<std::size_t> passing;
  std::vector<std::u16string> gives;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    const RecordFacts& r = block.records[i];
    if (!r.passes) continue;
    passing.push_back(i + 1);
    gives.push_back(Decimal(r.distance));
    sum += r.distance;
  }
  // With no passing record the range is empty, so all_of returns true without calling the lambda
  // and gives.front() is never reached. The empty case must therefore be handled before `same` is
  // used.
  const bool same = std::all_of(gives.begin(), gives.end(),
                                [&](const std::u16string& g) { return g == gives.front(); });
  if (passing.empty()) {
    sentence.push_back(Said(u"details-none-pass"));
  } else if (passing.size() == kRecordCount) {
    // The sum only picks the wording; the average shown is block.distance. Distances 100, 100,
    // 100, 100 and 101 add up to 501, which leaves 1 when divided by 5, so the rounded message is
    // used. With 105 as the last one the sum is 505 and the plain message is used.
    if (same) {
      sentence.push_back(Said(u"details-all-pass", {TextArgument(u"km", gives.front())}));
    } else {
      // The report's distance is DecodeRecordBlock's: the mean, rounded down.
      sentence.push_back(Said(
          sum % kRecordCount != 0 ? u"details-all-pass-differ-rounded" : u"details-all-pass-differ",
          {ListArgument(u"kms", gives),
           TextArgument(u"km", Decimal(static_cast<std::uint64_t>(block.distance)))}));
    }
  } else {
    // The block gives a distance only when all ten tests pass: the passing
    // records' distances are not the report's, which both messages say.
    std::vector<PhraseArgument> arguments = {ListArgument(u"records", Numbers(passing)),
                                             NumberArgument(u"count", passing.size())};
    if (same) {
      arguments.push_back(TextArgument(u"km", gives.front()));
      sentence.push_back(Said(u"details-some-pass", std::move(arguments)));
    } else {
      arguments.push_back(ListArgument(u"kms", gives));
      sentence.push_back(Said(u"details-some-pass-differ", std::move(arguments)));
    }
  }
}

// What the counter word says, for the sentence.
Phrase SayCounterWord(const DumpFacts& facts) {
  const CounterWordFacts& word = facts.counter_word;
  // This test comes before any field of `word` is read, so a file without the counter word never
  // has its fields reported.
  if (!facts.has_counter_word)
    return Said(u"details-no-counter-word", {NumberArgument(u"byte", kCounterWordEnd)});
  std::u16string kilometres(word.kilometres_text.View());
  if (word.passes) return Said(u"details-counter-passes", {TextArgument(u"km", kilometres)});
  return Said(
      u"details-counter-fails-sentence",
      {TextArgument(u"stored", Hex(word.stored_check, 1)),
       TextArgument(u"computed", Hex(word.count_check, 1)), TextArgument(u"km", kilometres)});
}

}  // namespace

DumpDetails DumpDetailsOf(std::span<const std::uint8_t, kDumpBytesSize> bytes, std::size_t got,
                          bool readable) {
  DumpDetails details;
  if (!readable) {
    details.sentence.push_back(Said(u"details-unreadable"));
    return details;
  }
  const DumpFacts facts = DumpFactsOf(bytes, got);
  if (!facts.has_record_block) {
    details.sentence.push_back(
        Said(u"details-too-short", {NumberArgument(u"byte", kRecordBlockEnd)}));
    return details;
  }

  SayRecordBlock(facts.record_block, details.sentence);
  // The order of these two calls is the order of the parts in the paragraph: the records first,
  // then the counter word.
  details.sentence.push_back(SayCounterWord(facts));

  for (std::size_t i = 0; i < kRecordCount; ++i) {
    const RecordFacts& record = facts.record_block.records[i];
    details.rows.push_back(RecordRow(record, i));
    // The row is added before this test, so every record has a row while only failing ones go on
    // to get a mark.
    if (record.passes) continue;
    // RecordBytesInLine takes the index from 0, while the mark's title below needs the number from
    // 1.
    const LineSpan at = RecordBytesInLine(i);
    details.marks.push_back(
        {at.offset, at.length,
         RecordFailure(record, kMarkIds, {TextArgument(u"record", Decimal(i + 1))})});
  }
  // Without the counter word there are five rows, so code that reads the rows must not count on a
  // sixth.
  if (facts.has_counter_word) details.rows.push_back(CounterWordRow(facts.counter_word));
  return details;
}

}  // namespace dumpscan
