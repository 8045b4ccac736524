#pragma once
// A document of the documents folder read from memory as the game reads it from the disk, and written
// back as the game writes it, so that a loader target needs neither an app nor files.
#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/bounded_json.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"
#include "fuzz_input.hpp"

namespace fuzz {

// The decoded document, or nothing where the game's read sets it aside: past the size bound, not JSON,
// or (when a kind is asked for) a top of another kind. A value too deep or past the double range reads
// as null, as the game reads it.
inline std::optional<nlohmann::json> storedDocument(const std::uint8_t* data, std::size_t size,
                                                    std::optional<eng::DocumentKind> kind = std::nullopt) {
  auto doc = eng::parseStoredJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc || !kind) return doc;
  const bool fits = *kind == eng::DocumentKind::Object ? doc->is_object() : doc->is_array();
  return fits ? doc : std::nullopt;
}

// The value as the next read finds it after a write: the text the write puts on the disk, read again.
inline nlohmann::json rewritten(const nlohmann::json& value) {
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto again = eng::parseStoredJson(text);
  if (!again) fail("a document as the game writes it does not read again");
  return std::move(*again);
}

// What one pass of a document's loader makes of a stored document: the document it writes back, and
// what its reader noted as damaged.
struct Reread {
  nlohmann::json written;
  std::vector<std::string> losses;
};

// A reader's note without the places in lists it names: the write leaves out the entries a read
// dropped, so the same damage of a kept entry may stand at another index.
inline std::string withoutIndexes(const std::string& loss) {
  std::string out;
  for (std::size_t i = 0; i < loss.size(); ++i) {
    out += loss[i];
    if (loss[i] != '[') continue;
    std::size_t end = i + 1;
    while (end < loss.size() && std::isdigit(static_cast<unsigned char>(loss[end]))) ++end;
    if (end > i + 1 && end < loss.size() && loss[end] == ']') i = end - 1;  // the digits are left out
  }
  return out;
}

// What a loader writes reads back as itself, and no more damaged than what it was read from (a
// damaged field the game keeps as stored is noted again; a write makes no new damage): both the value
// handed to the write and the text the write leaves. reread(stored) is one pass of the loader;
// readLosses are the notes of the read the written document came from.
template <class Loader>
void expectRoundTrip(const nlohmann::json& written, const std::vector<std::string>& readLosses, Loader reread) {
  std::set<std::string> known;
  for (const std::string& loss : readLosses) known.insert(withoutIndexes(loss));
  const nlohmann::json onDisk = rewritten(written);
  for (const nlohmann::json* stored : {&written, &onDisk}) {
    const Reread again = reread(*stored);
    if (again.written != *stored) fail("a document as the game writes it reads back as another");
    for (const std::string& loss : again.losses)
      if (!known.count(withoutIndexes(loss))) fail("a document as the game writes it reads with damage it was not read with");
  }
}

}  // namespace fuzz
