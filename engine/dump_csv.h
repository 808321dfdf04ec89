#pragma once
// The report's table (dump_table.h) for spreadsheets: one row per dump
// with both readings, their verdicts, the bytes of both forms and the
// file's facts, written from the table's cells as comma-separated values
// (fields with a comma, a semicolon, a quote or a line end quoted,
// quotes doubled, rows ended with CR LF). A spreadsheet may take a cell that starts with
// = + - @ for a formula, quoted or not, and work it out on opening (OWASP's
// list of such starts adds a tab and CR): a name that starts so is written
// with an apostrophe before it, so that it stays text. Some spreadsheets
// (Gnumeric) take a leading apostrophe as that mark and hide it, others
// (LibreOffice) show it; a name that itself starts with an apostrophe gets
// one more, so that the hiding ones do not eat its own.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/dump_report.h"
#include "engine/dump_table.h"
#include "engine/file_facts.h"

namespace dumpscan {

/// Appends the header row: each column's csv_header (kTableColumns) in
/// order, "name,record block km,record block verdict,counter word km,
/// counter word verdict,record block bytes,counter word bytes,size in
/// bytes,modified,sha256".
void AppendCsvHeader(std::u16string& out);

/// Appends the row of a dump shown as `name` (written as AppendCsvField
/// writes it), of which `got` bytes were read into `bytes` from
/// kRecordBlockOffset (as DescribeDump takes them): the distances as the
/// report shows them (empty when a check fails or the form is missing), the
/// verdicts in the report's words without the arrow ("CRC/Parity OK",
/// "CRC OK", "Crc And/Or Parity Error") or kMissingFormVerdict, and the
/// bytes of each form ("3C 48 F0 3E ...", empty when missing). When the
/// file could not be read (`readable` false), `bytes` and `got` are not
/// looked at: both distances and both byte columns are empty and both
/// verdicts are kUnreadVerdict. The row ends with the file's facts, as
/// AppendCsvFileFacts writes them. The row is DumpTableRowOf's cells, each
/// written by AppendCsvCell, separated by commas and ended with CR LF.
void AppendCsvRow(std::u16string_view name, std::span<const std::uint8_t, kDumpBytesSize> bytes,
                  std::size_t got, bool readable, const FileFacts& file, std::u16string& out);

/// Appends the three cells of a file's facts, each after a comma and each
/// empty when not known: the size in bytes (decimal digits), the time it
/// was modified (IsoTime, "2026-12-11T14:03:22+01:00") and its SHA-256
/// digest (KnownDigest's 64 hex digits; with an apostrophe before it when
/// it is made of digits and the letter e only, which a spreadsheet would
/// read as a number).
void AppendCsvFileFacts(const FileFacts& file, std::u16string& out);

/// Appends `cell`, of `column`, as one CSV field: nothing when empty; a
/// number's or a time's text as it is ("123456.00", IsoTime's); a text as
/// AppendCsvField writes it, except in the sha256 column, where a digest
/// made of digits and the letter e only (which a spreadsheet would read as
/// a number) gets an apostrophe before it.
void AppendCsvCell(TableColumn column, const TableCell& cell, std::u16string& out);

/// Appends the text `field` as one CSV field: with an apostrophe before it
/// when it starts with =, +, -, @, a tab or CR (a formula's start to a
/// spreadsheet) or an apostrophe (which a spreadsheet may take away); then
/// quoted, quotes doubled, when it holds a comma, a semicolon, a quote, CR
/// or LF.
void AppendCsvField(std::u16string_view field, std::u16string& out);

}  // namespace dumpscan
