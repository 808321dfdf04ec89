// What the page calls: the engine's name rule, name display, per-dump
// report, a dump's details and its file's facts (as phrases the page words
// from its catalogs), its CSV row and its row of the report's table as typed
// cells, over buffers in the module's memory.
// The page writes a name (UTF-16 code units, as JavaScript strings hold them) and the bytes it
// read, calls, and reads the lines back; nothing here keeps anything from one dump to the next but
// the last result.

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dump_csv.h"
#include "engine/dump_details.h"
#include "engine/dump_name.h"
#include "engine/dump_report.h"
#include "engine/dump_table.h"
#include "engine/file_facts.h"

namespace {

std::u16string name_buffer;
std::u16string display_buffer;
std::array<std::uint8_t, dumpscan::kDumpBytesSize> bytes_buffer{};

// The last block described; its storage is kept from one dump to the next.
dumpscan::DumpBlock block;

std::u16string_view Name(std::size_t length) {
  return std::u16string_view(name_buffer).substr(0, length);
}

// The last CSV text made.
std::u16string csv_text;

// Room for a file's digest as the page writes it: 64 hex digits.
std::array<char16_t, 64> digest_buffer{};

// Phrases (and the table's cells) laid out for the page to read in one go: a pool of their UTF-16
// texts and 32-bit words that say where in it each text is. Kept from one
// call to the next so their storage is reused.
class PhraseLayout {
 public:
  // Starts a new layout; the first two words wait for the pool's address
  // and length, which End writes.
  void Begin() {
    text_.clear();
    words_.assign(2, 0);
  }
  void Word(std::size_t word) { words_.push_back(static_cast<std::uint32_t>(word)); }
  // A signed number as its 32-bit two's complement: the page reads it back
  // with `| 0`.
  void Signed(std::int32_t value) { words_.push_back(static_cast<std::uint32_t>(value)); }
  // A double as two words, the low half of its IEEE 754 bits first: the
  // page puts the bits back together, so the number arrives exactly, with
  // no decimal text between.
  void Double(double value) {
    // (memcpy: this emscripten's C++ library has no std::bit_cast.)
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    words_.push_back(static_cast<std::uint32_t>(bits));
    words_.push_back(static_cast<std::uint32_t>(bits >> 32));
  }
  // A text: its offset into the pool and its length.
  void Text(std::u16string_view text) {
    Word(text_.size());
    Word(text.size());
    text_ += text;
  }
  // As dumpscan_details describes a phrase.
  void Put(const dumpscan::Phrase& phrase) {
    Text(phrase.id);
    Word(phrase.arguments.size());
    for (const dumpscan::PhraseArgument& argument : phrase.arguments) {
      Text(argument.name);
      Word(static_cast<std::size_t>(argument.kind));
      if (argument.kind == dumpscan::PhraseArgument::Kind::kList) {
        Word(argument.items.size());
        for (const std::u16string& item : argument.items) Text(item);
      } else {
        Text(argument.text);
      }
    }
  }
  // The pool has its final size and place only now: its address is
  // written last. The words are valid until the next Begin.
  const std::uint32_t* End() {
    words_[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text_.data()));
    words_[1] = static_cast<std::uint32_t>(text_.size());
    return words_.data();
  }

 private:
  std::u16string text_;
  std::vector<std::uint32_t> words_;
};

// The facts' lines of the last file asked for (dumpscan_file_facts).
PhraseLayout facts_layout;

// A file's facts as the page gives them (dumpscan::FileFactsFromNumbers),
// the digest's length in the digest buffer: a digest longer than the buffer
// is not one.
dumpscan::FileFacts FactsFromPage(double size, double modified, double offset, int state,
                                  std::size_t digest_length) {
  const std::u16string_view digest = digest_length <= digest_buffer.size()
                                         ? std::u16string_view(digest_buffer.data(), digest_length)
                                         : std::u16string_view(u"-");
  return dumpscan::FileFactsFromNumbers(size, modified, offset, state, digest);
}

// The details of the last dump opened (dumpscan_details).
PhraseLayout details_layout;

// The table's columns (dumpscan_table_columns) and the last dump's row of
// it (dumpscan_table_row), each kept apart so that reading one does not
// spoil the other.
PhraseLayout table_columns_layout;
PhraseLayout table_row_layout;

// Where the last block's lines are, for the page to read in one go: the
// address of its text, its length in code units, then each line's offset in
// the text, length and verdict. One call per dump, not three per line:
// each call from the page's script into the module has a cost of its own.
std::array<std::uint32_t, 2 + 3 * dumpscan::kMaxBlockLines> layout{};

void LayOut() {
  layout[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block.text.data()));
  layout[1] = static_cast<std::uint32_t>(block.text.size());
  for (std::size_t i = 0; i < block.line_count; ++i) {
    layout[2 + 3 * i] = static_cast<std::uint32_t>(block.lines[i].offset);
    layout[3 + 3 * i] = static_cast<std::uint32_t>(block.lines[i].length);
    layout[4 + 3 * i] = static_cast<std::uint32_t>(block.lines[i].verdict);
  }
}

}  // namespace

extern "C" {

/// Where in the file, and how many bytes, the page reads for each dump.
EMSCRIPTEN_KEEPALIVE unsigned dumpscan_read_offset() {
  return static_cast<unsigned>(dumpscan::kRecordBlockOffset);
}
EMSCRIPTEN_KEEPALIVE unsigned dumpscan_read_size() {
  return static_cast<unsigned>(dumpscan::kDumpBytesSize);
}

/// Room for a name of `length` UTF-16 code units; valid until the next call.
EMSCRIPTEN_KEEPALIVE char16_t* dumpscan_name_buffer(std::size_t length) {
  name_buffer.assign(length, u'\0');
  return name_buffer.data();
}

/// The name in the name buffer (its first `length` units) as the report
/// shows it, in a buffer of its own valid until the next call: returns its
/// length; dumpscan_display_text() gives its UTF-16 text (not terminated).
EMSCRIPTEN_KEEPALIVE std::size_t dumpscan_display_name(std::size_t length) {
  display_buffer = dumpscan::DisplayName(Name(length));
  return display_buffer.size();
}
EMSCRIPTEN_KEEPALIVE const char16_t* dumpscan_display_text() { return display_buffer.data(); }

/// Room for the dumpscan_read_size() bytes read from dumpscan_read_offset().
EMSCRIPTEN_KEEPALIVE std::uint8_t* dumpscan_bytes_buffer() { return bytes_buffer.data(); }

/// 1 when the name in the name buffer (its first `length` units) is a dump's.
EMSCRIPTEN_KEEPALIVE int dumpscan_is_dump_name(std::size_t length) {
  return dumpscan::IsDumpName(Name(length)) ? 1 : 0;
}

/// Describes the dump named in the name buffer of which `got` bytes arrived
/// in the bytes buffer (0 for a file that could not be read): its block of
/// lines, as the console program prints them, is the name line, the report
/// lines and an empty line. Returns the number of lines; where they are is
/// in the block layout.
EMSCRIPTEN_KEEPALIVE std::size_t dumpscan_describe(std::size_t name_length, std::size_t got) {
  dumpscan::DescribeDump(dumpscan::DisplayName(Name(name_length)), bytes_buffer, got, block);
  LayOut();
  return block.line_count;
}

/// The block layout, at an address that does not change: 32-bit words
/// giving the last block's text (its address, its length in UTF-16 code
/// units), then for each of its lines the offset of its text in the
/// block's text, its length and its verdict (0 none, 1 OK, 2 check failed).
/// Valid until the next dumpscan_describe.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* dumpscan_block_layout() { return layout.data(); }

/// The details of the dump of which `got` bytes arrived in the bytes buffer
/// (as dumpscan_describe takes them; `readable` 0 for a file that could not
/// be read), laid out for the page to read in one go. Returns the address
/// of the details layout, 32-bit words valid until the next call. Every
/// text in it is an offset into one UTF-16 text and a length in code units:
///   0 the address of that text, 1 its length in code units;
///   2 the number of the sentence's parts P, then the P parts, phrases;
///   then the number of rows R and the number of marks M;
///   then the eight column titles, phrases, the row label's first;
///   then R rows: passes (1/0), the label, a phrase, then seven cells in
///     column order, each a phrase and then bad (1/0);
///   then M marks: the damaged record's bytes in the record block's report
///     line (offset, length in code units), then the mark's title, a phrase.
/// A phrase (dumpscan::Phrase) is its message id (a text; empty for a
/// literal), the number of its arguments, then each argument: its name (a
/// text; empty for a literal's), its kind (0 text, 1 number, 2 list), then
/// for a text or a number its text (a number's decimal digits), for a
/// list the number of its items and then each item, a text.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* dumpscan_details(std::size_t got, int readable) {
  const dumpscan::DumpDetails details = dumpscan::DumpDetailsOf(bytes_buffer, got, readable != 0);
  PhraseLayout& out = details_layout;
  out.Begin();
  out.Word(details.sentence.size());
  for (const dumpscan::Phrase& part : details.sentence) out.Put(part);
  out.Word(details.rows.size());
  out.Word(details.marks.size());
  for (const std::u16string_view title : dumpscan::kDetailsColumnTitleIds)
    out.Put(dumpscan::Said(title));
  for (const dumpscan::DetailsRow& row : details.rows) {
    out.Word(row.passes ? 1 : 0);
    out.Put(row.label);
    for (std::size_t k = 0; k < dumpscan::kDetailsColumnCount; ++k) {
      out.Put(row.cells[k]);
      out.Word(row.bad[k] ? 1 : 0);
    }
  }
  for (const dumpscan::DetailsMark& mark : details.marks) {
    out.Word(mark.offset);
    out.Word(mark.length);
    out.Put(mark.title);
  }
  return out.End();
}

/// The CSV header row (with its CR LF) as the CSV text; returns its length.
EMSCRIPTEN_KEEPALIVE std::size_t dumpscan_csv_header() {
  csv_text.clear();
  dumpscan::AppendCsvHeader(csv_text);
  return csv_text.size();
}

/// Room for a file's SHA-256 digest (64 UTF-16 code units) for
/// dumpscan_csv_row and dumpscan_file_facts, at an address that does not
/// change.
EMSCRIPTEN_KEEPALIVE char16_t* dumpscan_digest_buffer() { return digest_buffer.data(); }

/// The CSV row (with its CR LF) of the dump named in the name buffer of
/// which `got` bytes arrived in the bytes buffer, as the CSV text; returns
/// its length. `readable` is 0 for a file that could not be read (its row
/// says so), 1 otherwise. The file's facts end the row: its size in bytes
/// (NaN or negative when not known), when it was modified (ms since 1970,
/// NaN when not known) and the local time's offset from UTC then (minutes,
/// east positive), where its digest stands (0 not computed yet, 1 known,
/// 2 the file could not be read to its end, 3 stopped) and the length of
/// the digest in the digest buffer.
EMSCRIPTEN_KEEPALIVE std::size_t dumpscan_csv_row(std::size_t name_length, std::size_t got,
                                                  int readable, double size, double modified,
                                                  double offset, int digest_state,
                                                  std::size_t digest_length) {
  csv_text.clear();
  dumpscan::AppendCsvRow(dumpscan::DisplayName(Name(name_length)), bytes_buffer, got, readable != 0,
                         FactsFromPage(size, modified, offset, digest_state, digest_length),
                         csv_text);
  return csv_text.size();
}

/// The report's table: its columns, laid out for the page to read in one
/// go. Returns the address of 32-bit words valid until the next call: 0 the
/// address of their UTF-16 text, 1 its length in code units, 2 the number
/// of columns N, then N columns in the order a row gives its cells: the
/// column's key ("record-block-km"), which the page's catalogs word as a
/// header, and its header in the CSV ("record block km"), each a text
/// (its offset in the UTF-16 text and its length).
EMSCRIPTEN_KEEPALIVE const std::uint32_t* dumpscan_table_columns() {
  PhraseLayout& out = table_columns_layout;
  out.Begin();
  out.Word(dumpscan::kTableColumns.size());
  for (const dumpscan::TableColumnInfo& column : dumpscan::kTableColumns) {
    out.Text(column.key);
    out.Text(column.csv_header);
  }
  return out.End();
}

/// The row of the report's table (dumpscan::DumpTableRowOf) of the dump
/// named in the name buffer of which `got` bytes arrived in the bytes
/// buffer, its file's facts given as dumpscan_csv_row takes them: the same
/// values as its CSV row, as typed cells, laid out for the page to read in
/// one go. Returns the address of 32-bit words valid until the next call:
/// 0 the address of a UTF-16 text, 1 its length in code units, 2 the number
/// of cells C (one a column, in dumpscan_table_columns' order), then C
/// cells of 7 words each:
///   its kind (0 empty, 1 text, 2 number, 3 date and time);
///   its text: offset in the UTF-16 text and length (a text's value, a
///     number as the report writes it, a time in ISO 8601);
///   a number's decimals;
///   a time's offset from UTC in minutes, east positive, as a 32-bit two's
///     complement;
///   the number (a time's serial day number) as a double: the low 32 bits
///     of its IEEE 754 bits, then the high 32 bits.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* dumpscan_table_row(std::size_t name_length,
                                                             std::size_t got, int readable,
                                                             double size, double modified,
                                                             double offset, int digest_state,
                                                             std::size_t digest_length) {
  const std::vector<dumpscan::TableCell> row = dumpscan::DumpTableRowOf(
      dumpscan::DisplayName(Name(name_length)), bytes_buffer, got, readable != 0,
      FactsFromPage(size, modified, offset, digest_state, digest_length));
  PhraseLayout& out = table_row_layout;
  out.Begin();
  out.Word(row.size());
  for (const dumpscan::TableCell& cell : row) {
    out.Word(static_cast<std::size_t>(cell.kind));
    out.Text(cell.text);
    out.Signed(cell.decimals);
    out.Signed(cell.offset_minutes);
    out.Double(cell.number);
  }
  return out.End();
}

/// The lines the details show of a file's facts (given as dumpscan_csv_row
/// takes them), laid out for the page to read in one go. Returns the
/// address of 32-bit words valid until the next call: 0 the address of
/// their UTF-16 text, 1 its length in code units, 2 the number of lines N,
/// then N lines: which fact it is (0 size, 1 modified, 2 digest), its label
/// and its value, each a phrase laid out as dumpscan_details lays one out.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* dumpscan_file_facts(double size, double modified,
                                                              double offset, int digest_state,
                                                              std::size_t digest_length) {
  const std::vector<dumpscan::FactLine> lines =
      dumpscan::FileFactLines(FactsFromPage(size, modified, offset, digest_state, digest_length));
  PhraseLayout& out = facts_layout;
  out.Begin();
  out.Word(lines.size());
  for (const dumpscan::FactLine& line : lines) {
    out.Word(static_cast<std::size_t>(line.kind));
    out.Put(line.label);
    out.Put(line.value);
  }
  return out.End();
}

/// The moment `ms` (ms since 1970, as a browser's Date holds it) as the
/// local time `offset` minutes east of UTC gives it, with that offset, as
/// the display text: as people read it ("2026-12-11 14:03:22 +01:00",
/// ShownTime) when `shown` is non-zero, else in ISO 8601
/// ("2026-12-11T14:03:22+01:00", IsoTime). Returns its length, 0 when the
/// time cannot be shown (not a finite number, or out of the range a time
/// text can show).
EMSCRIPTEN_KEEPALIVE std::size_t dumpscan_time_text(double ms, double offset, int shown) {
  display_buffer.clear();
  const auto within = [](double value, double limit) {
    return value >= -limit && value <= limit;  // false for NaN too
  };
  if (within(ms, static_cast<double>(dumpscan::kMaxTimeMs)) && within(offset, 24.0 * 60)) {
    const auto at = static_cast<std::int64_t>(std::floor(ms));
    const auto east = static_cast<std::int32_t>(std::lround(offset));
    display_buffer = shown != 0 ? dumpscan::ShownTime(at, east) : dumpscan::IsoTime(at, east);
  }
  return display_buffer.size();
}

/// The CSV text last made: UTF-16, not terminated.
EMSCRIPTEN_KEEPALIVE const char16_t* dumpscan_csv_text() { return csv_text.data(); }

}  // extern "C"
