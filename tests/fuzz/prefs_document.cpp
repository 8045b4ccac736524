// prefs.json as start-up reads it: taken whole, or set aside for the defaults, with its theme filled.
#include "document_device.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/prefs/prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DocumentDevice device("prefs.json", data, size);
  auto& prefs = device.app().module<lintrel::Prefs>();
  prefs.loadAtStartup();
  prefs.fillThemeAtStartup();
  const nlohmann::json written = prefs.userPrefs.toJson();
  eng::FieldReader again(written, "prefs.json");
  if (!(lintrel::PrefsRecord::from(again) == prefs.userPrefs) || !again.losses().empty())
    fuzz::fail("the preferences as written do not read back as themselves");
  device.expectReadable();
  return 0;
}
