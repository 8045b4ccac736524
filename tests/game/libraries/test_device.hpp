#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/app.hpp"
#include "engine/temp_device.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "game/main/premium/edition.hpp"

namespace gametest {

// One device of either edition, with a documents folder of its own and the device clock fixed at
// 03/11/2015 14:05 UTC (following the frame clock). Alerts are collected instead of shown.
struct TestDevice {
  static constexpr std::int64_t kClockStart = enginetest::TempDevice::kClockStart;
  enginetest::TempDevice temp;
  eng::App* app;
  std::vector<lintrel::NativeAlert> alerts;

  explicit TestDevice(const lintrel::Edition& edition = lintrel::basic::edition())
      : temp(edition.appName), app(temp.app.get()) {
    app->log().debugEnabled = true;
    lintrel::applyEdition(*app, edition);
    lib().routeAlerts([this](const lintrel::NativeAlert& a) { alerts.push_back(a); });
  }

  lintrel::Virarivi& lib() { return app->module<lintrel::Virarivi>(); }
  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app->module<lintrel::PushFacade>().pushService());
  }
  eng::JsonDocuments& docs() { return app->module<eng::JsonDocuments>(); }
  std::string path(const std::string& name) const { return app->files().documentPath(name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
  // The document as it is on disk (null when absent or unparsable).
  nlohmann::json onDisk(const std::string& name) const {
    std::ifstream in(path(name));
    if (!in) return nullptr;
    auto v = nlohmann::json::parse(in, nullptr, false);
    return v.is_discarded() ? nlohmann::json() : v;
  }
  void putOnDisk(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
  void putOnDisk(const std::string& name, const nlohmann::json& doc) const { putOnDisk(name, doc.dump()); }
};

}  // namespace gametest
