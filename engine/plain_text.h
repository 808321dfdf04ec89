#pragma once
// Small texts the details, the file facts and the CSV share: bytes as
// "3C 48 F0 3E" (the report line's byte dump without the space it ends
// in) and numbers with their thousands grouped ("1,932").

#include <cstdint>
#include <span>
#include <string>

#include "engine/record_block.h"

namespace dumpscan {

/// Appends two uppercase hex digits per byte, the bytes separated by one
/// space, to `out`; nothing when `bytes` is empty.
inline void AppendByteList(std::span<const std::uint8_t> bytes, std::u16string& out) {
  if (bytes.empty()) return;
  AppendByteDump(bytes, out);
  out.pop_back();  // the dump ends in a space
}

/// Appends the decimal digits of n with its thousands grouped by commas
/// ("1,932", "2,048"), as the page's English text writes them.
inline void AppendGrouped(std::uint64_t n, std::u16string& out) {
  std::u16string digits;
  AppendDecimal(n, digits);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
}

}  // namespace dumpscan
