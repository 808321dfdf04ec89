// Writes the CSV of a folder's dumps as the web page saves it: a UTF-8
// byte-order mark, then the engine's header and a row per dump, the dumps
// in the page's order (the files of the folder itself whose names are
// dumps', compared code unit by code unit in UTF-16), each row made from
// the bytes at the dump offset as the page reads them. Tests open what it
// writes in spreadsheet programs, and compare it with the page's own CSV.
//   write_csv [--unreadable NAME]... [--facts FACTS] FOLDER OUT.csv
// A file that cannot be opened is written as one that could not be read;
// --unreadable NAME takes file NAME so too (a user allowed to read every
// file, such as root, cannot have one refused).
// The file facts' columns are empty unless FACTS gives them: for each file
// five fields, each ended by a NUL byte: the file's name as the folder holds
// it, its size in bytes, when it was modified (milliseconds since 1970),
// the local time's offset from UTC then (minutes, east positive) and its
// SHA-256 digest (64 lowercase hex digits); an empty field for one not
// known. Tests write there what stat and sha256sum say, or what a page was
// given.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/dump_csv.h"
#include "engine/dump_name.h"
#include "engine/dump_report.h"
#include "engine/file_facts.h"
#include "engine/utf.h"

namespace {

namespace fs = std::filesystem;

struct Dump {
  std::u16string name;  // as the browser gives it: the file name's UTF-8 decoded
  fs::path path;
};

int Usage() {
  std::fputs("usage: write_csv [--unreadable NAME]... [--facts FACTS] FOLDER OUT.csv\n", stderr);
  return 2;
}

// A whole decimal number in [min, max], or nothing.
std::optional<std::int64_t> Number(const std::string& text, std::int64_t min, std::int64_t max) {
  std::int64_t n = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, n);
  if (error != std::errc() || at != end || n < min || n > max) return std::nullopt;
  return n;
}

// The facts of each file named in the FACTS file; false (with a message)
// when it cannot be read or is not made as the usage says.
bool ReadFacts(const std::string& path, std::map<std::string, dumpscan::FileFacts>& facts) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> fields;
  for (std::string field; std::getline(file, field, '\0');) fields.push_back(field);
  if (!file.eof() || fields.size() % 5 != 0) {
    std::fprintf(stderr, "write_csv: cannot read the facts in %s\n", path.c_str());
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); i += 5) {
    dumpscan::FileFacts& f = facts[fields[i]];
    const bool bad_size = !fields[i + 1].empty() && !Number(fields[i + 1], 0, INT64_MAX);
    const bool bad_time = !fields[i + 2].empty() && !Number(fields[i + 2], INT64_MIN, INT64_MAX);
    const std::optional<std::int64_t> offset = Number(fields[i + 3], INT32_MIN, INT32_MAX);
    if (bad_size || bad_time || (!fields[i + 3].empty() && !offset)) {
      std::fprintf(stderr, "write_csv: the facts of %s are not numbers\n", fields[i].c_str());
      return false;
    }
    if (!fields[i + 1].empty())
      f.size = static_cast<std::uint64_t>(*Number(fields[i + 1], 0, INT64_MAX));
    if (!fields[i + 2].empty()) f.modified_ms = Number(fields[i + 2], INT64_MIN, INT64_MAX);
    f.offset_minutes = static_cast<std::int32_t>(offset.value_or(0));
    f.digest = dumpscan::Utf8ToUtf16(fields[i + 4]);
    f.digest_state =
        f.digest.empty() ? dumpscan::DigestState::kUnread : dumpscan::DigestState::kKnown;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::set<std::string> unreadable;
  std::map<std::string, dumpscan::FileFacts> facts;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--unreadable" && i + 1 < argc) {
      unreadable.insert(argv[++i]);
    } else if (argument == "--facts" && i + 1 < argc) {
      if (!ReadFacts(argv[++i], facts)) return 1;
    } else if (argument.starts_with("--")) {
      return Usage();
    } else {
      operands.emplace_back(argument);
    }
  }
  if (operands.size() != 2) return Usage();

  std::vector<Dump> dumps;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(operands[0], error)) {
    std::error_code kind_error;
    if (!entry.is_regular_file(kind_error)) continue;
    const std::string name = entry.path().filename().string();
    if (!dumpscan::IsDumpName(name)) continue;
    dumps.push_back({dumpscan::Utf8ToUtf16(name), entry.path()});
  }
  if (error) {
    std::fprintf(stderr, "write_csv: cannot list %s: %s\n", operands[0].c_str(),
                 error.message().c_str());
    return 1;
  }
  std::sort(dumps.begin(), dumps.end(),
            [](const Dump& a, const Dump& b) { return a.name < b.name; });

  std::u16string csv;
  dumpscan::AppendCsvHeader(csv);
  for (const Dump& dump : dumps) {
    std::array<std::uint8_t, dumpscan::kDumpBytesSize> bytes{};
    std::size_t got = 0;
    bool readable = !unreadable.contains(dump.path.filename().string());
    if (readable) {
      std::ifstream file(dump.path, std::ios::binary);
      readable = file.is_open();
      if (readable && file.seekg(dumpscan::kRecordBlockOffset)) {
        file.read(reinterpret_cast<char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        got = static_cast<std::size_t>(file.gcount());
      }
    }
    const auto known = facts.find(dump.path.filename().string());
    dumpscan::AppendCsvRow(dumpscan::DisplayName(dump.name), bytes, got, readable,
                           known == facts.end() ? dumpscan::FileFacts{} : known->second, csv);
  }

  std::ofstream out(operands[1], std::ios::binary);
  out << "\xEF\xBB\xBF" << dumpscan::Utf16ToUtf8(csv);
  out.close();
  if (!out) {
    std::fprintf(stderr, "write_csv: cannot write %s\n", operands[1].c_str());
    return 1;
  }
  return 0;
}
