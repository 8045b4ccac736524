// A room message's msgpack payload as the match client decodes it, and the same bytes as a chat
// line's JSON text. Whatever decodes must come back within the limits and read again as text.
#include <nlohmann/json.hpp>

#include "engine/net/match_client.hpp"
#include "engine/system/bounded_json.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::text(data, size);
  if (auto json = eng::matchPayloadAsJsonText(bytes)) {
    if (eng::jsonNestingDepth(*json) > eng::kMaxJsonDepth) fuzz::fail("a payload deeper than the limit decoded");
    if (nlohmann::json::parse(*json, nullptr, false).is_discarded()) fuzz::fail("a decoded payload is not JSON");
  }
  if (auto chat = eng::parseBoundedJson(bytes, eng::kMaxMatchMessageBytes)) (void)chat->dump();
  return 0;
}
