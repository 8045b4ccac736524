// The device settings file, read from memory.
#include <nlohmann/json.hpp>

#include "engine/system/bounded_json.hpp"
#include "engine/system/settings.hpp"
#include "fuzz_input.hpp"

// Runs the input through the stored-JSON parse and fails if the settings reader yields a name that
// the parsed document itself does not contain.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = eng::parseStoredJson(fuzz::text(data, size));
  if (!doc) return 0;
  for (auto& [name, value] : eng::Settings::valuesOf(*doc))
    if (!doc->contains(name)) fuzz::fail("a setting that the file does not hold");
  return 0;
}
