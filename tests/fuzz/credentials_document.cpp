// The credentials document: a token is read, replaced and removed whatever the document held.
#include "document_device.hpp"
#include "engine/system/credentials.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device(eng::Credentials::kFileName, data, size);
  auto& store = device.app().module<eng::Credentials>();
  (void)store.get("facebookAccessToken");
  if (!store.set("facebookAccessToken", "T0K") || store.get("facebookAccessToken") != "T0K")
    fuzz::fail("a token could not be kept");
  store.erase("facebookAccessToken");
  if (store.get("facebookAccessToken")) fuzz::fail("a removed token is still there");
  device.expectReadable();
  return 0;
}
