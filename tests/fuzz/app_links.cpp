// The link the app was opened by: its parse, and the redaction that keeps credentials out of the log.
#include "fuzz_input.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/main/app_links.hpp"

namespace {
// No value filed under a credential's name may survive redaction.
void checkHidden(const lintrel::QueryValue& value) {
  if (!value.isTable) {
    if (!value.text.empty() && value.text != "<hidden>") fuzz::fail("a credential's value reached the redacted link");
    return;
  }
  for (auto& [key, inner] : value.table) checkHidden(inner);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string link = fuzz::text(data, size);
  lintrel::QueryTable query = lintrel::parseQuery(link);
  for (auto& [key, value] : query) {
    if (value.isTable) (void)value.length();
  }
  for (auto& [key, value] : lintrel::parseQuery(lintrel::redactLink(link)))
    if (lintrel::isSecretLinkKey(key)) checkHidden(value);
  return 0;
}
