// credentials.json from memory, through the loader of every credentials read (no app, no files). Only
// the texts are kept, each as the document held it, and what the store writes reads back as itself.
#include "engine/system/credentials.hpp"
#include "stored_document.hpp"

namespace {
fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, eng::Credentials::kFileName);
  nlohmann::json written = eng::Credentials::entriesOf(stored, reader);
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, eng::Credentials::kFileName);
  const auto store = eng::Credentials::entriesOf(*doc, reader);
  for (const auto& [name, value] : store) {
    auto held = doc->find(name);
    if (held == doc->end() || !held->is_string() || held->get<std::string>() != value)
      fuzz::fail("a credential the document does not hold as that text");
  }
  fuzz::expectRoundTrip(nlohmann::json(store), reader.losses(), reread);
  return 0;
}
