#pragma once
#include <cstddef>
#include <limits>
#include <string>

namespace eng {

// Text as a player sees it. Letters are the grapheme clusters of the Unicode rules (a letter with
// its marks, a Hangul syllable typed as conjoining jamo, a pair of regional indicators, an emoji
// sequence joined by zero-width joiners); counting and cutting go by them, so a cut never parts a
// letter from its accent or a syllable from its vowel. Broken UTF-8 counts one letter a byte.
std::size_t graphemeCount(const std::string& utf8);
// The first `count` letters, and of those only as many as fit whole in `maxBytes` bytes.
std::string firstGraphemes(const std::string& utf8, std::size_t count,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The text without what must never be drawn from outside input: control characters, format
// characters (bidirectional embeddings, overrides and isolates, zero-width spaces, soft hyphens,
// tags), line and paragraph separators and broken UTF-8. The two joiners stay: emoji and several
// scripts need them.
std::string withoutFormatCharacters(const std::string& utf8);
// As withoutFormatCharacters, and without private-use and unassigned code points, whose look no
// one can know on another device: the characters a name shown to other players may hold.
std::string withoutFormatOrUnassignedCharacters(const std::string& utf8);

}  // namespace eng
