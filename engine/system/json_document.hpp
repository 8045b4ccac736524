#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class App;

// What a document must be at its top.
enum class DocumentKind { Object, Array };

// The steps of a whole-document write, in order; a test can make any one of them fail.
enum class WriteStep { OpenTemp, Write, Flush, Sync, Rename, SyncFolder };

// The one way the game keeps JSON documents: read whole, written whole and atomically.
//
// A write goes to a temporary file in the same folder, is flushed and synced, renamed over the old
// document and the folder is synced, so a crash at any point leaves either the old or the new
// document, never a torn one. A document that does not parse (or is too long or holds a NUL byte) is
// moved aside as "<name>.corrupt-<time>" and reads as absent, so defaults written afterwards never
// destroy what a player could still recover. A value in a document that no reader could hold (nested
// past the depth limit, a number past the double range) reads as null and costs nothing else.
// Failures are logged, never thrown.
class JsonDocuments {
 public:
  explicit JsonDocuments(App& app);
  ~JsonDocuments();  // writes what writeSoon still holds

  // The decoded document, or nothing when it is absent, unreadable or does not parse.
  std::optional<nlohmann::json> read(const std::string& path);
  // The same for a document that must be of one kind: any other is set aside and reads as absent.
  std::optional<nlohmann::json> read(const std::string& path, DocumentKind kind);
  std::optional<nlohmann::json> readObject(const std::string& path) { return read(path, DocumentKind::Object); }
  // Replaces the document whole. False when any step failed; the old document is then untouched
  // (or, when only the folder sync failed, already replaced by the new one).
  bool write(const std::string& path, const nlohmann::json& value, unsigned mode = 0644);

  // Keeps the document to be written once the frame being made has been shown (at the end of the
  // next frame), when the app is suspended or exits, or at flush(): all writeSoon of one document
  // until then become one write. read() sees the kept document at once; a write() of the same
  // document drops it. Only for documents a crash may set back by a frame (never a balance).
  void writeSoon(const std::string& path, const nlohmann::json& value, unsigned mode = 0644);
  // Writes what writeSoon holds, now. False when any of those writes failed.
  bool flush();
  bool hasPendingWrites() const { return !pending_.empty(); }

  // Moves a document aside as "<name>.corrupt-<time>", for one that parses but is not what its reader
  // expects.
  void setAside(const std::string& path);

  // Removes the temporary files that writes stopped half-way (a crash, a kill) left in a folder.
  // Call at start-up, before anything writes there.
  void clearInterruptedWrites(const std::string& folder);

  // Called after every failed write with the document's file name (the game tells the player).
  std::function<void(const std::string& name)> onWriteFailed;
  // Test hook: called after every write that reached the disk, with the document's file name.
  std::function<void(const std::string& name)> onWritten;

  // Test hook: the next writes fail at this step until cleared; with a file name, only the writes of
  // that document do (the app stopping between the writes of two documents).
  void failAt(std::optional<WriteStep> step, std::string onlyFileName = {}) {
    failAt_ = step;
    failOnly_ = std::move(onlyFileName);
  }

 private:
  struct Pending {
    std::string path, text;
    unsigned mode;
    std::uint64_t frame;  // the frame count when it was kept
  };
  bool writeText(const std::string& path, const std::string& text, unsigned mode);
  void dropPending(const std::string& path);
  void watchFrames();
  void flushShown();
  bool failed(const std::string& name);
  bool failing(WriteStep step) const { return failAt_ && *failAt_ == step && (failOnly_.empty() || failOnly_ == writing_); }

  App& app_;
  std::optional<WriteStep> failAt_;
  std::string failOnly_;
  std::string writing_;  // file name of the document being written
  std::vector<Pending> pending_;
  std::set<std::string> told_;  // what was rewritten to read a document, logged once
  std::uint64_t frames_ = 0;
  int frameListener_ = 0, appListener_ = 0;
};

const char* writeStepName(WriteStep step);

}  // namespace eng
