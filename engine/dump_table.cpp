#include "engine/dump_table.h"

#include <utility>

#include "engine/dump_facts.h"
#include "engine/plain_text.h"

// Texts are given to a cell as new strings (`std::u16string(text)`), never
// assigned as bare literals: for a literal's assignment GCC 12 on s390x
// warns of an overlapping copy that cannot happen (-Wrestrict), an error
// under warnings-as-errors.

namespace dumpscan {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
// 1970-01-01 as a serial day: the days from 1899-12-30, 70 years of which
// 17 are leap years (1904 to 1968), plus the two days of December 1899.
constexpr std::int64_t kSerialDayOf1970 = 70 * 365 + 17 + 2;
static_assert(kSerialDayOf1970 == 25'569);

// The verdicts as the report words them, without the arrow: the report
// line's text from its verdict on.
constexpr std::u16string_view kRecordBlockOk = u"CRC/Parity OK";
constexpr std::u16string_view kCounterWordOk = u"CRC OK";
constexpr std::u16string_view kCheckError = kCheckErrorVerdict.substr(4);

// Division rounding toward minus infinity: a time before 1970 belongs to
// the second that it falls in, as IsoTime counts it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

TableCell TextCell(std::u16string_view text) {
  TableCell cell;
  if (text.empty()) return cell;
  cell.kind = TableCell::Kind::kText;
  cell.text = std::u16string(text);
  return cell;
}

// A number as the report writes it: decimal digits with at most one point
// ("123456", "123456.00"). Its value is its digits as a whole number over
// ten to the power of its decimals; the digits and the power are exact
// doubles for every text the report has (a size's digits past 2^53 are
// rounded once here), so the one division rounds the value once, to the
// double nearest to what the text shows, as reading the text would.
TableCell NumberCell(std::u16string text) {
  TableCell cell;
  cell.kind = TableCell::Kind::kNumber;
  std::uint64_t digits = 0;
  bool after_point = false;
  for (const char16_t unit : text) {
    if (unit == u'.') {
      after_point = true;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(unit - u'0');
    if (after_point) ++cell.decimals;
  }
  double scale = 1;
  for (int i = 0; i < cell.decimals; ++i) scale *= 10;
  cell.number = static_cast<double>(digits) / scale;
  cell.text = std::move(text);
  return cell;
}

TableCell WholeNumberCell(std::uint64_t n) {
  std::u16string text;
  AppendDecimal(n, text);
  return NumberCell(std::move(text));
}

// The local time to the second, as IsoTime shows it, counted in days from
// 1899-12-30. The seconds stay below 2^53 over the whole range IsoTime
// shows (some 10^13), so the sum is exact and the one division rounds it
// once.
TableCell DateTimeCell(std::int64_t ms, std::int32_t offset_minutes) {
  TableCell cell;
  std::u16string iso = IsoTime(ms, offset_minutes);
  if (iso.empty()) return cell;
  const std::int64_t local_seconds =
      FloorDiv(ms, 1000) + static_cast<std::int64_t>(offset_minutes) * 60;
  cell.kind = TableCell::Kind::kDateTime;
  cell.number = static_cast<double>(local_seconds + kSerialDayOf1970 * kSecondsPerDay) /
                static_cast<double>(kSecondsPerDay);
  cell.offset_minutes = offset_minutes;
  cell.text = std::move(iso);
  return cell;
}

TableCell BytesCell(std::span<const std::uint8_t> bytes) {
  TableCell cell;
  cell.kind = TableCell::Kind::kText;
  AppendByteList(bytes, cell.text);
  return cell;
}

}  // namespace

std::array<TableCell, 3> FileFactCells(const FileFacts& file) {
  std::array<TableCell, 3> cells;
  if (file.size) cells[0] = WholeNumberCell(*file.size);
  if (file.modified_ms) cells[1] = DateTimeCell(*file.modified_ms, file.offset_minutes);
  cells[2] = TextCell(KnownDigest(file));
  return cells;
}

std::vector<TableCell> DumpTableRowOf(std::u16string_view name,
                                      std::span<const std::uint8_t, kDumpBytesSize> bytes,
                                      std::size_t got, bool readable, const FileFacts& file) {
  std::vector<TableCell> row(kTableColumnCount);
  const auto at = [&row](TableColumn column) -> TableCell& {
    return row[static_cast<std::size_t>(column)];
  };
  at(TableColumn::kName) = TextCell(name);
  const std::array<TableCell, 3> facts_cells = FileFactCells(file);
  at(TableColumn::kSize) = facts_cells[0];
  at(TableColumn::kModified) = facts_cells[1];
  at(TableColumn::kSha256) = facts_cells[2];
  if (!readable) {
    // Neither form was looked at: no distance, no bytes.
    at(TableColumn::kRecordBlockVerdict) = TextCell(kUnreadVerdict);
    at(TableColumn::kCounterWordVerdict) = TextCell(kUnreadVerdict);
    return row;
  }
  const DumpFacts facts = DumpFactsOf(bytes, got);
  if (facts.has_record_block && facts.record_block.distance >= 0) {
    at(TableColumn::kRecordBlockKm) =
        WholeNumberCell(static_cast<std::uint64_t>(facts.record_block.distance));
    at(TableColumn::kRecordBlockVerdict) = TextCell(kRecordBlockOk);
  } else {
    at(TableColumn::kRecordBlockVerdict) =
        TextCell(facts.has_record_block ? kCheckError : kMissingFormVerdict);
  }
  if (facts.has_counter_word && facts.counter_word.passes) {
    at(TableColumn::kCounterWordKm) =
        NumberCell(std::u16string(facts.counter_word.kilometres_text.View()));
    at(TableColumn::kCounterWordVerdict) = TextCell(kCounterWordOk);
  } else {
    at(TableColumn::kCounterWordVerdict) =
        TextCell(facts.has_counter_word ? kCheckError : kMissingFormVerdict);
  }
  if (facts.has_record_block)
    at(TableColumn::kRecordBlockBytes) = BytesCell(bytes.first<kRecordBlockSize>());
  if (facts.has_counter_word)
    at(TableColumn::kCounterWordBytes) = BytesCell(bytes.last<kCounterWordSize>());
  return row;
}

}  // namespace dumpscan
