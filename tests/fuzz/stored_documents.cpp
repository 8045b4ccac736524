// A document of the documents folder, read from memory: the stored-document parse every read goes through,
// the write back, and the tolerant field reads the game makes of it.
#include <nlohmann/json.hpp>

#include "engine/system/bounded_json.hpp"
#include "fuzz_input.hpp"
#include "game/libraries/json_values.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = eng::parseStoredJson(fuzz::text(data, size));
  if (!doc) return 0;
  // What a write does with it; must not recurse past the stack.
  std::string written = doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!eng::parseStoredJson(written)) fuzz::fail("a document read back from its own writing does not parse");
  auto readFields = [](const nlohmann::json& object) {
    for (auto& [key, value] : object.items()) {
      (void)lintrel::numberOr(object, key.c_str(), 0);
      (void)lintrel::wholeOr(object, key.c_str(), 0);
      (void)lintrel::textOr(object, key.c_str(), "");
      (void)lintrel::isTrue(object, key.c_str());
      (void)lintrel::numberValue(lintrel::numberOr(object, key.c_str(), 0));
    }
  };
  if (doc->is_object()) readFields(*doc);
  if (doc->is_array())
    for (auto& element : *doc) readFields(element);
  return 0;
}
