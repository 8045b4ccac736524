#pragma once
#include <cstddef>
#include <string>

namespace eng {

// Text as a player sees it. A letter with its marks (a base and the combining marks, joiners,
// variation selectors and emoji modifiers that follow it, a pair of regional indicators, an emoji
// joined to the next by a zero-width joiner) is one grapheme; counting and cutting go by graphemes,
// so a cut never parts a letter from its accent. Broken UTF-8 counts one grapheme a byte.
std::size_t graphemeCount(const std::string& utf8);
std::string firstGraphemes(const std::string& utf8, std::size_t count);

// The text without what must never be drawn from outside input: control characters, format
// characters (bidirectional embeddings, overrides and isolates, zero-width spaces, soft hyphens,
// tags), line and paragraph separators and broken UTF-8. The two joiners stay: emoji and several
// scripts need them.
std::string withoutFormatCharacters(const std::string& utf8);

}  // namespace eng
