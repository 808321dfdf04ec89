#pragma once
// What the engine says to the page's reader, without choosing the words: a
// phrase names a message of the page's catalogs (one per language) and the
// values its placeholders take, and the page words it in the reader's
// language. The engine keeps every rule and figure; the catalogs keep every
// word. A value that reads the same in every language (bytes in hex, a
// time text, a digest, a dash) is a literal phrase: its text, shown as it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dumpscan {

/// One value a phrase gives a placeholder of its message.
struct PhraseArgument {
  /// How the page shows the value.
  enum class Kind : std::uint8_t {
    kText = 0,    ///< `text` as it is
    kNumber = 1,  ///< `text`, decimal digits, as a number in the reader's language;
                  ///< a count among them selects the message's plural form
    kList = 2,    ///< `items`, each as it is, listed as the reader's language lists
                  ///< ("1, 2 and 3")
  };
  /// The placeholder's name in the catalogs (u"records" for { $records }),
  /// a literal of static storage; empty only in a literal phrase.
  std::u16string_view name;
  Kind kind = Kind::kText;
  /// kText: the text; kNumber: the number's decimal digits (at most 2^53,
  /// which the page holds exactly); kList: empty.
  std::u16string text;
  /// kList: the texts listed, in order; empty otherwise.
  std::vector<std::u16string> items;
};

/// A message of the page's catalogs and its arguments, or a literal.
struct Phrase {
  /// The message's id in the catalogs (u"details-passes"), a literal of
  /// static storage; empty for a literal phrase.
  std::u16string_view id;
  /// The message's placeholders' values, each named once, in no order the
  /// page relies on. A literal phrase has exactly one: kText, named u"",
  /// holding the text shown.
  std::vector<PhraseArgument> arguments;
};

/// A kText argument.
inline PhraseArgument TextArgument(std::u16string_view name, std::u16string text) {
  return {name, PhraseArgument::Kind::kText, std::move(text), {}};
}

/// A kNumber argument of `n` (at most 2^53 for the page to show it exactly).
inline PhraseArgument NumberArgument(std::u16string_view name, std::uint64_t n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return {name, PhraseArgument::Kind::kNumber, std::move(digits), {}};
}

/// A kList argument of `items`, in order.
inline PhraseArgument ListArgument(std::u16string_view name, std::vector<std::u16string> items) {
  return {name, PhraseArgument::Kind::kList, {}, std::move(items)};
}

/// The message `id` with `arguments` (none for a message without
/// placeholders). `id` must not be empty.
inline Phrase Said(std::u16string_view id, std::vector<PhraseArgument> arguments = {}) {
  return {id, std::move(arguments)};
}

/// The literal phrase of `text`, the same in every language.
inline Phrase Literal(std::u16string text) {
  Phrase phrase;
  phrase.arguments.push_back(TextArgument(u"", std::move(text)));
  return phrase;
}

}  // namespace dumpscan
