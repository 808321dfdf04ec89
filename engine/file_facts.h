#pragma once
// What a dump's file says of itself beside the bytes the report reads: its
// size, when it was last modified (with the local time's offset from UTC at
// that moment) and the SHA-256 digest of its whole content, as the page
// learns them; and these facts as the details show them (in phrases the
// page words) and as the CSV writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/phrase.h"

namespace dumpscan {

/// Where the digest of a file stands.
enum class DigestState : std::uint8_t {
  kPending = 0,  ///< not computed yet
  kKnown = 1,    ///< computed; `FileFacts::digest` holds it
  kUnread = 2,   ///< the file could not be read to its end
  kStopped = 3,  ///< stopped before the end, when other files were chosen
};

/// The facts of one file; each may be unknown.
struct FileFacts {
  std::optional<std::uint64_t> size;  ///< in bytes
  /// Last modified, in milliseconds since 1970-01-01 00:00:00 UTC.
  std::optional<std::int64_t> modified_ms;
  /// The local time's offset from UTC at `modified_ms`, in minutes, east
  /// positive (Central European winter time: 60).
  std::int32_t offset_minutes = 0;
  DigestState digest_state = DigestState::kPending;
  /// The digest as 64 lowercase hexadecimal digits, when kKnown.
  std::u16string digest;
};

/// The latest moment a time text can show: 8.64e15 ms after 1970 (the
/// range of times a browser's Date holds), and the offset in minutes a
/// text can show (23 hours 59 minutes either way).
inline constexpr std::int64_t kMaxTimeMs = 8'640'000'000'000'000;
inline constexpr std::int32_t kMaxOffsetMinutes = 23 * 60 + 59;

/// A file's facts from the numbers a web page has for them (a JavaScript
/// number is a double): `size` in bytes, `modified` in ms since 1970 and
/// `offset` the local time's offset from UTC then in minutes, east
/// positive, each NaN when not known; `state` a DigestState's number and
/// `digest` the digest's text. A size or a time that is not a whole number
/// in range (a size from 0 to 2^53, a time within kMaxTimeMs) is not known;
/// so is the time when its offset is not finite or more than a day off
/// UTC. The offset is taken to the nearest minute (a zone's old local mean
/// time can be off UTC by seconds). A state that is not one is kPending.
FileFacts FileFactsFromNumbers(double size, double modified, double offset, int state,
                               std::u16string_view digest);

/// The moment `ms` as the local time `offset_minutes` east of UTC gives
/// it, in ISO 8601 with that offset: "2026-12-11T14:03:22+01:00", UTC as
/// "+00:00". Seconds are whole, rounded down (toward the past, before 1970
/// too). Years 0 to 9999 take four digits; later ones (up to 275760) a plus
/// sign and six, as a browser's Date writes them. Empty when the local time
/// falls before year 0, when |ms| exceeds kMaxTimeMs or when
/// |offset_minutes| exceeds kMaxOffsetMinutes: such a time is not shown.
std::u16string IsoTime(std::int64_t ms, std::int32_t offset_minutes);

/// The same moment as people read it, as a dump's "Modified" shows it: a
/// space between the date and the time and before the offset,
/// "2026-12-11 14:03:22 +01:00". Empty where IsoTime is.
std::u16string ShownTime(std::int64_t ms, std::int32_t offset_minutes);

/// True when `digest` is 64 lowercase hexadecimal digits.
bool IsSha256Text(std::u16string_view digest);

/// The digest of `facts` when it is known and well formed; empty otherwise.
std::u16string_view KnownDigest(const FileFacts& facts);

/// Which fact a line of the details gives.
enum class FactKind : std::uint8_t { kSize = 0, kModified = 1, kDigest = 2 };

/// One line of a file's facts in the details: a label and its value.
struct FactLine {
  FactKind kind;
  Phrase label;
  Phrase value;
};

/// The file's facts as the details show them, in this order: the size
/// (label facts-size {}; value facts-size-bytes {size: number}), when it
/// was last modified (facts-modified {}; the literal ShownTime text,
/// "2026-12-11 14:03:22 +01:00") and its digest (facts-digest {}; the
/// literal digest). A fact not known has a phrase for its value instead:
/// facts-not-known {} for a size, a time, or a digest said to be known
/// that is not 64 lowercase hex digits; for a digest otherwise what stands
/// in its way: facts-digest-pending {} (kPending), facts-digest-unread {}
/// (kUnread) or facts-digest-stopped {} (kStopped).
std::vector<FactLine> FileFactLines(const FileFacts& facts);

}  // namespace dumpscan
