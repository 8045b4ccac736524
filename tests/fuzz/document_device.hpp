#pragma once
// A device of the free edition whose documents folder holds one document made of the fuzz input, so
// that a target reads it through the game's own loader, from the disk, as a start-up would.
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/app.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "fuzz_input.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"

namespace fuzz {

class DocumentDevice {
 public:
  DocumentDevice(const std::string& document, const std::uint8_t* data, std::size_t size) : document_(document) {
    dir_ = std::filesystem::temp_directory_path() / ("lintrel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "documents");
    std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::AppConfig c;
    c.appName = lintrel::basic::edition().appName;
    c.documentsDir = (dir_ / "documents").string();
    c.settingsPath = (dir_ / "settings.json").string();
    c.clockStart = 1767225600;
    c.audio = false;
    c.echoLog = false;
    c.backend = eng::BackendKind::None;
    app_ = std::make_unique<eng::App>(c);
    lintrel::applyEdition(*app_, lintrel::basic::edition());
  }
  ~DocumentDevice() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  eng::App& app() { return *app_; }
  std::string path() const { return (dir_ / "documents" / document_).string(); }
  // What the game left of the document: absent (set aside), or a document that reads again.
  void expectReadable() {
    app_->module<eng::JsonDocuments>().flush();
    std::ifstream in(path(), std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!eng::parseStoredJson(text)) fail("the game left a document it cannot read again");
  }

 private:
  std::string document_;
  std::filesystem::path dir_;
  std::unique_ptr<eng::App> app_;
};

}  // namespace fuzz
