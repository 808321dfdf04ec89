#pragma once
// The report as a table: one row per dump, its cells typed (text, number,
// date and time, or empty), so that every way of saving the table (the CSV,
// a workbook) writes the same values by the same rules. The cells hold
// values only; how a format keeps a value what it is (the CSV's quotes and
// apostrophes) is that format's own matter.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dump_report.h"
#include "engine/file_facts.h"

namespace dumpscan {

/// The table's columns, in the order a row gives its cells: the name, each
/// form's distance and verdict, the bytes of each form, then the file's
/// facts. The facts come last, so that a sheet built on the columns before
/// them still finds its own.
enum class TableColumn : std::uint8_t {
  kName = 0,
  kRecordBlockKm = 1,
  kRecordBlockVerdict = 2,
  kCounterWordKm = 3,
  kCounterWordVerdict = 4,
  kRecordBlockBytes = 5,
  kCounterWordBytes = 6,
  kSize = 7,
  kModified = 8,
  kSha256 = 9,
};

inline constexpr std::size_t kTableColumnCount = 10;

/// What the table says of a column: its stable key, which does not change
/// with the language (the page's catalogs word a header for each key), and
/// its header in the CSV, in English.
struct TableColumnInfo {
  TableColumn column;
  std::u16string_view key;
  std::u16string_view csv_header;
};

/// Every column, in TableColumn's order (kTableColumns[i].column is
/// TableColumn i).
inline constexpr std::array<TableColumnInfo, kTableColumnCount> kTableColumns = {{
    {TableColumn::kName, u"name", u"name"},
    {TableColumn::kRecordBlockKm, u"record-block-km", u"record block km"},
    {TableColumn::kRecordBlockVerdict, u"record-block-verdict", u"record block verdict"},
    {TableColumn::kCounterWordKm, u"counter-word-km", u"counter word km"},
    {TableColumn::kCounterWordVerdict, u"counter-word-verdict", u"counter word verdict"},
    {TableColumn::kRecordBlockBytes, u"record-block-bytes", u"record block bytes"},
    {TableColumn::kCounterWordBytes, u"counter-word-bytes", u"counter word bytes"},
    {TableColumn::kSize, u"size", u"size in bytes"},
    {TableColumn::kModified, u"modified", u"modified"},
    {TableColumn::kSha256, u"sha256", u"sha256"},
}};

/// The verdict a form's column shows when the file is too short for it.
inline constexpr std::u16string_view kMissingFormVerdict = u"missing";

/// The verdict both forms' columns show when the file could not be read:
/// the words the page's summary and details use.
inline constexpr std::u16string_view kUnreadVerdict = u"could not be read";

/// One cell of the table.
struct TableCell {
  enum class Kind : std::uint8_t {
    kEmpty = 0,     ///< no value: every other field is empty or 0
    kText = 1,      ///< `text`, never empty
    kNumber = 2,    ///< `number`, shown with `decimals` decimals as `text`
    kDateTime = 3,  ///< `number` a serial day, `offset_minutes` its offset; `text` in ISO 8601
  };
  Kind kind = Kind::kEmpty;
  /// kText: the value exactly as the report says it (a name as shown, with
  /// nothing that keeps a spreadsheet from reading it otherwise). kNumber:
  /// the number as the report writes it ("123456", "123456.00").
  /// kDateTime: IsoTime's text ("2026-12-11T14:03:22+01:00").
  std::u16string text;
  /// kNumber: the value `text` shows, the double nearest to it (exactly it
  /// for whole numbers up to 2^53, which every distance is; a size beyond
  /// 2^53 is rounded to its nearest double). kDateTime: the local wall time
  /// at `offset_minutes`, to the second, as a spreadsheet's serial day
  /// number: days since 1899-12-30 00:00, the time of day as the fraction
  /// ((local seconds since 1970 + 25,569 * 86,400) / 86,400, the double
  /// nearest to it). The days are counted on the proleptic Gregorian
  /// calendar, which spreadsheets' serials follow from 1900-03-01 on; an
  /// earlier time gives a smaller number, negative before 1899-12-30.
  double number = 0;
  /// kNumber: how many digits `text` has after the point (0 for none).
  int decimals = 0;
  /// kDateTime: the local time's offset from UTC, in minutes, east
  /// positive.
  std::int32_t offset_minutes = 0;

  bool operator==(const TableCell&) const = default;
};

/// The three cells of a file's facts, each empty when not known: the size
/// in bytes (a number, 0 decimals), when it was modified (a date and time;
/// empty too where IsoTime gives no text) and its SHA-256 digest
/// (KnownDigest's 64 hex digits, a text).
std::array<TableCell, 3> FileFactCells(const FileFacts& file);

/// The row of a dump shown as `name`, of which `got` bytes were read into
/// `bytes` from kRecordBlockOffset (as DescribeDump takes them): one cell
/// per column, in TableColumn's order.
///  - name: a text (empty only when `name` is).
///  - record block km: a number, whole kilometres (0 decimals), when the
///    form is there and all its checks pass; empty otherwise.
///  - counter word km: a number with the decimals of the report's text
///    (2: "123456.00"), exactly the value that text shows, when the form is
///    there and its check passes; empty otherwise.
///  - each verdict: a text, the report's words without the arrow ("CRC/
///    Parity OK", "CRC OK", "Crc And/Or Parity Error"), or
///    kMissingFormVerdict when the file is too short for the form.
///  - each form's bytes: a text ("3C 48 F0 3E ..."), empty when missing.
///  - the file's facts, as FileFactCells gives them.
/// When the file could not be read (`readable` false), `bytes` and `got`
/// are not looked at: both distances and both byte cells are empty and both
/// verdicts are kUnreadVerdict.
std::vector<TableCell> DumpTableRowOf(std::u16string_view name,
                                      std::span<const std::uint8_t, kDumpBytesSize> bytes,
                                      std::size_t got, bool readable, const FileFacts& file);

}  // namespace dumpscan
