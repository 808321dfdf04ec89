#include "engine/dump_csv.h"

#include "engine/dump_facts.h"
#include "engine/plain_text.h"

namespace dumpscan {

namespace {

constexpr std::u16string_view kRowEnd = u"\r\n";

// The verdicts as the report words them, without the arrow: the report
// line's text from its verdict on.
constexpr std::u16string_view kRecordBlockOk = u"CRC/Parity OK";
constexpr std::u16string_view kCounterWordOk = u"CRC OK";
constexpr std::u16string_view kCheckError = kCheckErrorVerdict.substr(4);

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
  out +=
      u"name,record block km,record block verdict,counter word km,counter word verdict,"
      u"record block bytes,counter word bytes,size in bytes,modified,sha256";
  out += kRowEnd;
}

void AppendCsvFileFacts(const FileFacts& file, std::u16string& out) {
  out += u',';
  if (file.size) AppendDecimal(*file.size, out);
  out += u',';
  if (file.modified_ms) out += IsoTime(*file.modified_ms, file.offset_minutes);
  out += u',';
  const std::u16string_view digest = KnownDigest(file);
  // Made of digits, with an e or none, a digest reads as a number to a
  // spreadsheet ("1e5..." too) and loses its digits: the apostrophe keeps
  // it text, as it does a name.
  if (!digest.empty() && digest.find_first_not_of(u"0123456789e") == std::u16string_view::npos)
    out += u'\'';
  out += digest;
}

void AppendCsvRow(std::u16string_view name, std::span<const std::uint8_t, kDumpBytesSize> bytes,
                  std::size_t got, bool readable, const FileFacts& file, std::u16string& out) {
  AppendCsvField(name, out);
  if (!readable) {
    // Neither form was looked at: no distance, no bytes.
    out += u",,";
    out += kUnreadVerdict;
    out += u",,";
    out += kUnreadVerdict;
    out += u",,";
    AppendCsvFileFacts(file, out);
    out += kRowEnd;
    return;
  }
  const DumpFacts facts = DumpFactsOf(bytes, got);
  // Each form: its distance (empty without one), then its verdict.
  out += u',';
  if (facts.has_record_block && facts.record_block.distance >= 0) {
    AppendDecimal(static_cast<std::uint64_t>(facts.record_block.distance), out);
    out += u',';
    out += kRecordBlockOk;
  } else {
    out += u',';
    out += facts.has_record_block ? kCheckError : kMissingFormVerdict;
  }
  out += u',';
  if (facts.has_counter_word && facts.counter_word.passes) {
    out += facts.counter_word.kilometres_text.View();
    out += u',';
    out += kCounterWordOk;
  } else {
    out += u',';
    out += facts.has_counter_word ? kCheckError : kMissingFormVerdict;
  }
  out += u',';
  if (facts.has_record_block) AppendByteList(bytes.first<kRecordBlockSize>(), out);
  out += u',';
  if (facts.has_counter_word) AppendByteList(bytes.last<kCounterWordSize>(), out);
  AppendCsvFileFacts(file, out);
  out += kRowEnd;
}

}  // namespace dumpscan
