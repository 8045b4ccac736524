/*
 * Measures, cuts and filters UTF-8 text by walking it one decoded step at a time. Counting and
 * cutting both advance by graphemeAt, so they agree on where a letter ends. The two filters share
 * keepingOnly and differ only in the test that says which code points to drop. No state outlives a
 * call.
 */
#include "engine/widget/visible_text.hpp"

#include <utf8proc.h>

#include "engine/core/utf8.hpp"

namespace eng {
namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D;

// The byte length of the letter that starts at position i: up to the next grapheme break that the
// Unicode rules allow, or the next broken byte.
std::size_t graphemeAt(const std::string& s, std::size_t i) {
  const Utf8Step first = decodeUtf8(s, i);
  if (!first.valid) return first.length;
  std::size_t end = i + first.length;
  // The state carries what came before within one letter, which a pair of neighbours cannot show:
  // of four regional indicators, the break falls after the second. It starts at 0 for every
  // letter.
  utf8proc_int32_t state = 0;
  auto before = static_cast<utf8proc_int32_t>(first.codePoint);
  while (end < s.size()) {
    const Utf8Step next = decodeUtf8(s, end);
    if (!next.valid) break;
    const auto after = static_cast<utf8proc_int32_t>(next.codePoint);
    if (utf8proc_grapheme_break_stateful(before, after, &state)) break;
    before = after;
    end += next.length;
  }
  return end - i;
}

bool neverDrawn(utf8proc_category_t category, char32_t c) {
  switch (category) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    case UTF8PROC_CATEGORY_CF:
      // Both joiners belong to category CF, so they must be let through by code point.
      return c != kZeroWidthNonJoiner && c != kZeroWidthJoiner;
    default:
      return false;
  }
}

template <typename Dropped>
std::string keepingOnly(const std::string& s, Dropped dropped) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Step step = decodeUtf8(s, i);
    // Validity is tested first, so a broken step's code point is never looked up.
    if (step.valid && !dropped(utf8proc_category(static_cast<utf8proc_int32_t>(step.codePoint)), step.codePoint))
      out.append(s, i, step.length);
    i += step.length;
  }
  return out;
}

}  // namespace

std::size_t graphemeCount(const std::string& s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += graphemeAt(s, i)) ++count;
  return count;
}

std::string firstGraphemes(const std::string& s, std::size_t count, std::size_t maxBytes) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < s.size() && seen < count; ++seen) {
    const std::size_t length = graphemeAt(s, end);
    // end never exceeds maxBytes, so the subtraction cannot wrap. With letters of 1 and 3 bytes
    // and maxBytes 3, the second fails 3 > 2 and only the first is kept.
    if (length > maxBytes - end) break;
    end += length;
  }
  return s.substr(0, end);
}

std::string withoutFormatCharacters(const std::string& s) { return keepingOnly(s, neverDrawn); }

std::string withoutFormatOrUnassignedCharacters(const std::string& s) {
  return keepingOnly(s, [](utf8proc_category_t category, char32_t c) {
    // Surrogates never decode from UTF-8; they are named for the reader.
    return neverDrawn(category, c) || category == UTF8PROC_CATEGORY_CN || category == UTF8PROC_CATEGORY_CO ||
           category == UTF8PROC_CATEGORY_CS;
  });
}

}  // namespace eng
