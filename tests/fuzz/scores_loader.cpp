// scores.json from memory, through the record reader the game reads the top-ten lists with (no app, no
// files). What the lists write reads back as the same lists.
#include "game/libraries/scores/score_record.hpp"
#include "stored_document.hpp"

namespace {
fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, "scores.json");
  nlohmann::json written = lintrel::ScoresDocument::from(reader, stored).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, "scores.json");
  const lintrel::ScoresDocument scores = lintrel::ScoresDocument::from(reader, *doc);
  const nlohmann::json written = scores.toJson();
  eng::FieldReader again(written, "scores.json");
  if (!(lintrel::ScoresDocument::from(again, written) == scores)) fuzz::fail("the lists as written do not read back as themselves");
  fuzz::expectRoundTrip(written, reader.losses(), reread);
  return 0;
}
