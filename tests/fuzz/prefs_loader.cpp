// prefs.json from memory, through the record reader start-up reads it with (no app, no files). What
// the record writes reads back as itself.
#include "game/libraries/prefs/prefs_record.hpp"
#include "stored_document.hpp"

namespace {
fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, "prefs.json");
  nlohmann::json written = lintrel::PrefsRecord::from(reader).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, "prefs.json");
  const lintrel::PrefsRecord prefs = lintrel::PrefsRecord::from(reader);
  const nlohmann::json written = prefs.toJson();
  eng::FieldReader again(written, "prefs.json");
  if (!(lintrel::PrefsRecord::from(again) == prefs) || !again.losses().empty())
    fuzz::fail("the preferences as written do not read back as themselves");
  fuzz::expectRoundTrip(written, reader.losses(), reread);
  return 0;
}
