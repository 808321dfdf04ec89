#pragma once
// Small texts the details and the CSV share: bytes as "3C 48 F0 3E" (the
// report line's byte dump without the space it ends in).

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

}  // namespace dumpscan
