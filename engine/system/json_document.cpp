#include "engine/system/json_document.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/app.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"

namespace eng {

namespace fs = std::filesystem;

const char* writeStepName(WriteStep step) {
  switch (step) {
    case WriteStep::OpenTemp: return "open temporary file";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Sync: return "sync";
    case WriteStep::Rename: return "rename";
    case WriteStep::SyncFolder: return "sync folder";
  }
  return "?";
}

JsonDocuments::JsonDocuments(App& app) : app_(app) {}

JsonDocuments::~JsonDocuments() {
  if (frameListener_) app_.removeFrameListener(frameListener_);
  if (appListener_) app_.device().removeAppListener(appListener_);
  onWriteFailed = nullptr;  // the game's notice may be gone already; the log still tells
  flush();
}

namespace {
// Temporary files of writes: ".<document name>.XXXXXX", as mkstemp fills in the six letters.
constexpr const char* kTempSuffix = ".XXXXXX";
bool isTemporaryName(const std::string& name) {
  constexpr std::size_t tail = 7;  // strlen(kTempSuffix)
  return name.size() > tail + 1 && name[0] == '.' && name[name.size() - tail] == '.';
}
}  // namespace

std::optional<nlohmann::json> JsonDocuments::read(const std::string& path) {
  for (const auto& p : pending_)
    if (p.path == path) return nlohmann::json::parse(p.text, nullptr, false);
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  if (size > kMaxJsonBytes) {
    // Not even read: a document this long cannot be the game's, and parsing it would stall every start.
    setAside(path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::vector<std::string> rewritten;
  auto value = parseStoredJson(text.str(), &rewritten);
  if (!value) setAside(path);
  // A value no reader could hold reads as null: the fields it stood in read as their defaults, and
  // the document keeps everything else. Told once per run.
  std::string name = fs::path(path).filename().string();
  for (const std::string& what : rewritten)
    if (told_.insert(path + ": " + what).second) app_.log().error("document " + name + ": " + what);
  return value;
}

std::optional<nlohmann::json> JsonDocuments::read(const std::string& path, DocumentKind kind) {
  auto value = read(path);
  if (value && (kind == DocumentKind::Object ? !value->is_object() : !value->is_array())) {
    setAside(path);
    return std::nullopt;
  }
  return value;
}

void JsonDocuments::clearInterruptedWrites(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!isTemporaryName(name) || !it->is_regular_file(ec)) continue;
    // Only temporaries of documents: ".globals.json.Ab12Cd" beside a possible "globals.json".
    std::string document = name.substr(1, name.size() - 1 - std::char_traits<char>::length(kTempSuffix));
    if (fs::path(document).extension() != ".json") continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) app_.log().info("removed " + name + ", left by a write that was stopped");
  }
}

void JsonDocuments::setAside(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(app_.device().now());
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  std::string name = fs::path(path).filename().string();
  if (ec)
    app_.log().error("document " + name + " is unusable and could not be moved aside: " + ec.message());
  else
    app_.log().error("document " + name + " is unusable; kept as " + fs::path(aside).filename().string());
}

namespace {

// Writes the whole buffer, retrying short writes and interruptions.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// True when the document on disk already holds exactly these bytes with this mode.
bool holds(const std::string& path, const std::string& text, unsigned mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || static_cast<std::size_t>(st.st_size) != text.size() ||
      (st.st_mode & 07777) != mode)
    return false;
  std::ifstream in(path, std::ios::binary);
  std::string onDisk(text.size(), '\0');
  return in.read(onDisk.data(), static_cast<std::streamsize>(onDisk.size())) && onDisk == text;
}

bool syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool JsonDocuments::write(const std::string& path, const nlohmann::json& value, unsigned mode) {
  dropPending(path);
  return writeText(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), mode);
}

void JsonDocuments::writeSoon(const std::string& path, const nlohmann::json& value, unsigned mode) {
  watchFrames();
  dropPending(path);
  pending_.push_back({path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), mode, frames_});
}

void JsonDocuments::dropPending(const std::string& path) {
  std::erase_if(pending_, [&](const Pending& p) { return p.path == path; });
}

bool JsonDocuments::flush() {
  auto due = std::move(pending_);
  pending_.clear();
  bool ok = true;
  for (const auto& p : due) ok = writeText(p.path, p.text, p.mode) && ok;
  return ok;
}

// Kept documents wait one whole frame: what start-up or a frame keeps is written after that frame
// has been drawn, at the end of the next one.
void JsonDocuments::flushShown() {
  ++frames_;
  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& p) {
    if (p.frame + 2 > frames_) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (const auto& p : due) writeText(p.path, p.text, p.mode);
}

void JsonDocuments::watchFrames() {
  if (frameListener_) return;
  frameListener_ = app_.addFrameListener(kAppOwner, [this] { flushShown(); });
  appListener_ = app_.device().addAppListener([this](AppEvent e, const std::string&) {
    if (e == AppEvent::Suspend || e == AppEvent::Exit) flush();
  });
}

bool JsonDocuments::writeText(const std::string& path, const std::string& text, unsigned mode) {
  std::string name = fs::path(path).filename().string();
  writing_ = name;
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  auto fail = [&](WriteStep step, int fd, const std::string& temp) {
    // A folder found unusable at start-up was named once then; its documents add no line each.
    if (!app_.files().inUnusableDocuments(path))
      app_.log().error("could not save " + name + " (" + writeStepName(step) + "): " + std::strerror(errno ? errno : EIO));
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return failed(name);
  };

  // Writing what is already there would cost two syncs and change nothing.
  if (!failAt_ && holds(path, text, mode)) return true;
  errno = 0;
  std::string temp = (folder / ("." + name + kTempSuffix)).string();
  int fd = failing(WriteStep::OpenTemp) ? -1 : ::mkstemp(temp.data());
  if (fd < 0) return fail(WriteStep::OpenTemp, -1, "");
  // mkstemp makes the file 0600; the document gets the mode asked for, whatever the umask.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail(WriteStep::OpenTemp, fd, temp);
  if (failing(WriteStep::Write) || !writeAll(fd, text)) return fail(WriteStep::Write, fd, temp);
  // Plain descriptors have no user-space buffer: the flush is the hand-over of the bytes above to the
  // kernel, checked here so that a test can stop the write between writing and syncing.
  if (failing(WriteStep::Flush)) return fail(WriteStep::Flush, fd, temp);
  if (failing(WriteStep::Sync) || ::fsync(fd) != 0) return fail(WriteStep::Sync, fd, temp);
  if (::close(fd) != 0) return fail(WriteStep::Sync, -1, temp);
  if (failing(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) return fail(WriteStep::Rename, -1, temp);
  if (failing(WriteStep::SyncFolder) || !syncFolder(folder.string())) {
    // The new document is in place; only its durability across a power cut is in doubt.
    app_.log().error("could not sync the folder of " + name);
    return false;
  }
  if (onWritten) onWritten(name);
  return true;
}

bool JsonDocuments::failed(const std::string& name) {
  if (onWriteFailed) onWriteFailed(name);
  return false;
}

}  // namespace eng
