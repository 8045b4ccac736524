// push-service.json, the local push service's document: tags, flags and purchase reports are
// written into whatever it holds.
#include "document_device.hpp"
#include "game/libraries/push/document_push_service.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("push-service.json", data, size);
  lintrel::DocumentPushService push(device.app());
  push.start("key", "sender", nullptr);
  push.setTag("zynCapBalance", "60");
  push.deferRegistration();
  push.registerNow();
  push.reportPurchase(0.99);
  device.expectReadable();
  return 0;
}
