// prefs.json as start-up reads it: taken whole, or set aside for the defaults, with its theme filled.
#include "document_device.hpp"
#include "game/libraries/prefs/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("prefs.json", data, size);
  auto& prefs = device.app().module<lintrel::Prefs>();
  prefs.loadAtStartup();
  prefs.fillThemeAtStartup();
  if (!prefs.userPrefs.is_object()) fuzz::fail("the preferences are not a record");
  device.expectReadable();
  return 0;
}
