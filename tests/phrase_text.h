#pragma once
// A phrase written out in one short line, so that a test's table of cases
// can say every phrase it expects, message id and arguments, at a glance.

#include <string>

#include "engine/phrase.h"
#include "engine/utf.h"

namespace dumpscan {

/// `phrase` as one line: a literal as its text in single quotes ('3C 48');
/// a message as its id and its arguments in order in braces,
/// `details-fail-checksum{records=[1,3],count=#2}`: a text as it is, a
/// number after '#', a list in brackets. A literal that is not exactly one
/// unnamed text shows as a message would, and an argument with both a text
/// and items shows "(malformed)", so that neither passes for a good one.
inline std::string PhraseText(const Phrase& phrase) {
  if (phrase.id.empty() && phrase.arguments.size() == 1 && phrase.arguments[0].name.empty() &&
      phrase.arguments[0].kind == PhraseArgument::Kind::kText &&
      phrase.arguments[0].items.empty()) {
    std::string text = "'";
    text += Utf16ToUtf8(phrase.arguments[0].text);
    text += '\'';
    return text;
  }
  std::string text = Utf16ToUtf8(phrase.id);
  text += '{';
  for (std::size_t i = 0; i < phrase.arguments.size(); ++i) {
    const PhraseArgument& argument = phrase.arguments[i];
    if (i > 0) text += ',';
    text += Utf16ToUtf8(argument.name);
    text += '=';
    switch (argument.kind) {
      case PhraseArgument::Kind::kText:
        text += Utf16ToUtf8(argument.text);
        break;
      case PhraseArgument::Kind::kNumber:
        text += '#';
        text += Utf16ToUtf8(argument.text);
        break;
      case PhraseArgument::Kind::kList:
        text += '[';
        for (std::size_t k = 0; k < argument.items.size(); ++k) {
          if (k > 0) text += ',';
          text += Utf16ToUtf8(argument.items[k]);
        }
        text += ']';
        break;
    }
    if (argument.kind == PhraseArgument::Kind::kList ? !argument.text.empty()
                                                     : !argument.items.empty())
      text += "(malformed)";
  }
  text += '}';
  return text;
}

}  // namespace dumpscan
