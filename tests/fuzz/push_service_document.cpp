// push-service.json, the local push service's document: tags, flags and purchase reports are
// written into whatever it holds.
#include "document_device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/push/document_push_service.hpp"
#include "game/libraries/push/push_service_record.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("push-service.json", data, size);
  lintrel::DocumentPushService push(device.app());
  push.start("key", "sender", nullptr);
  push.setTag("zynCapBalance", "60");
  push.deferRegistration();
  push.registerNow();
  push.reportPurchase(0.99);
  device.expectReadable();
  // What the service wrote reads back whole: every request kept, nothing damaged left in it.
  std::ifstream in(device.path());
  const nlohmann::json written = nlohmann::json::parse(in, nullptr, false);
  eng::FieldReader reader(written, "push-service.json");
  const lintrel::PushServiceRecord r = lintrel::PushServiceRecord::from(reader);
  if (!reader.losses().empty() || r.started != true || r.autoRegister != false || r.registered != true ||
      !r.tags || !r.tags->contains("zynCapBalance") || r.tags->at("zynCapBalance") != "60" || !r.purchases || r.purchases->empty())
    fuzz::fail("the service's requests did not all reach its document");
  return 0;
}
