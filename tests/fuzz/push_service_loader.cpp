// push-service.json from memory, through the record reader the local push service reads it with (no
// app, no files): its flags, tags and purchase reports. What the record writes reads back as itself.
#include "game/libraries/push/push_service_record.hpp"
#include "stored_document.hpp"

namespace {
fuzz::Reread reread(const nlohmann::json& stored) {
  eng::FieldReader reader(stored, "push-service.json");
  nlohmann::json written = lintrel::PushServiceRecord::from(reader).toJson();
  return {std::move(written), reader.losses()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::storedDocument(data, size, eng::DocumentKind::Object);
  if (!doc) return 0;
  eng::FieldReader reader(*doc, "push-service.json");
  const lintrel::PushServiceRecord record = lintrel::PushServiceRecord::from(reader);
  const nlohmann::json written = record.toJson();
  eng::FieldReader again(written, "push-service.json");
  if (!(lintrel::PushServiceRecord::from(again) == record)) fuzz::fail("the service's record as written does not read back as itself");
  fuzz::expectRoundTrip(written, reader.losses(), reread);
  return 0;
}
