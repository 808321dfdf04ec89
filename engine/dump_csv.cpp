#include "engine/dump_csv.h"

#include <array>
#include <vector>

namespace dumpscan {

namespace {

constexpr std::u16string_view kRowEnd = u"\r\n";

}  // namespace

void AppendCsvField(std::u16string_view field, std::u16string& out) {
  // The apostrophe goes inside the quotes: spreadsheets read the quotes
  // away first, then look at how the cell's text starts.
  const bool mark_as_text =
      !field.empty() &&
      std::u16string_view(u"=+-@\t\r'").find(field.front()) != std::u16string_view::npos;
  // A semicolon is quoted too: where the list separator is a semicolon, a
  // spreadsheet may split the row there, and what follows it could then
  // start a formula ("x;=1+1.bin").
  if (field.find_first_of(u",;\"\r\n") == std::u16string_view::npos) {
    if (mark_as_text) out += u'\'';
    out += field;
    return;
  }
  out += u'"';
  if (mark_as_text) out += u'\'';
  for (const char16_t unit : field) {
    if (unit == u'"') out += u'"';
    out += unit;
  }
  out += u'"';
}

void AppendCsvHeader(std::u16string& out) {
  for (const TableColumnInfo& column : kTableColumns) {
    if (column.column != TableColumn::kName) out += u',';
    out += column.csv_header;
  }
  out += kRowEnd;
}

void AppendCsvCell(TableColumn column, const TableCell& cell, std::u16string& out) {
  switch (cell.kind) {
    case TableCell::Kind::kEmpty:
      return;
    case TableCell::Kind::kNumber:
    case TableCell::Kind::kDateTime:
      // The report's own text of the number or time, which a spreadsheet
      // reads back as one.
      out += cell.text;
      return;
    case TableCell::Kind::kText:
      break;
  }
  if (column != TableColumn::kSha256) {
    AppendCsvField(cell.text, out);
    return;
  }
  // Made of digits, with an e or none, a digest reads as a number to a
  // spreadsheet ("1e5..." too) and loses its digits: the apostrophe keeps
  // it text, as it does a name. Its hex digits need no quoting.
  if (cell.text.find_first_not_of(u"0123456789e") == std::u16string_view::npos) out += u'\'';
  out += cell.text;
}

void AppendCsvFileFacts(const FileFacts& file, std::u16string& out) {
  const std::array<TableCell, 3> cells = FileFactCells(file);
  const std::array<TableColumn, 3> columns = {TableColumn::kSize, TableColumn::kModified,
                                              TableColumn::kSha256};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += u',';
    AppendCsvCell(columns[i], cells[i], out);
  }
}

void AppendCsvRow(std::u16string_view name, std::span<const std::uint8_t, kDumpBytesSize> bytes,
                  std::size_t got, bool readable, const FileFacts& file, std::u16string& out) {
  const std::vector<TableCell> row = DumpTableRowOf(name, bytes, got, readable, file);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i != 0) out += u',';
    AppendCsvCell(kTableColumns[i].column, row[i], out);
  }
  out += kRowEnd;
}

}  // namespace dumpscan
