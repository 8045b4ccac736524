#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Limits for every JSON text that comes from outside the program (stored documents, downloads,
// links). Deeper nesting would overflow the stack where a document is written back or walked; a
// longer text makes every read of it slow. No document of the game comes near either.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = 4 * 1024 * 1024;

// The decoded text, or nothing when it is longer than maxBytes, holds a NUL byte (the parser would
// stop there and ignore what follows), nests deeper than kMaxJsonDepth or does not parse.
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::size_t maxBytes = kMaxJsonBytes);

// A stored document as the game can read it: the same limits on its length and its bytes, but a value
// that is JSON by the grammar and that no reader here could hold does not cost the rest of the
// document. A value nested past kMaxJsonDepth and a number past the double range (1e400) read as null,
// so that field reads as one of the wrong kind; an escaped lone surrogate and ill-formed UTF-8 in a
// text read as U+FFFD. What was rewritten is added to `notes`, one line per kind. Nothing only when
// the text is longer than maxBytes, holds a NUL byte or is not JSON.
std::optional<nlohmann::json> parseStoredJson(std::string_view text, std::vector<std::string>* notes = nullptr,
                                              std::size_t maxBytes = kMaxJsonBytes);

// The same limits for a msgpack document (the match service's messages): nothing when it is longer
// than maxBytes, nests deeper than kMaxJsonDepth, is cut short or has bytes after its one value.
std::optional<nlohmann::json> parseBoundedMsgpack(std::string_view bytes, std::size_t maxBytes);

// The deepest nesting of arrays and objects in a JSON text, counted outside strings.
int jsonNestingDepth(std::string_view text);

}  // namespace eng
