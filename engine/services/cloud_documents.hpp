#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class App;
class Http;

// One stored document: its id, when it was made (seconds since the epoch) and its JSON body.
struct CloudDocument {
  std::string id;
  std::int64_t createdAt = 0;
  nlohmann::json body;
};

struct CloudAnswer {
  enum class Status {
    Ok,           // documents holds the collection, in the store's order
    Unavailable,  // no store is configured on this device: the game is offline
    Failed,       // no answer, a refused request or an answer that is not a list of documents
  };
  Status status = Status::Failed;
  std::vector<CloudDocument> documents;
  std::string error;  // why it failed, fit for a log line
  bool ok() const { return status == Status::Ok; }
};

// The cloud document store. Answers always arrive later, on the frame thread, never inside the call.
class CloudDocuments {
 public:
  using Callback = std::function<void(const CloudAnswer&)>;
  virtual ~CloudDocuments() = default;

  // The keys for the reads that follow; each read uses the keys in force when it was asked.
  virtual void init(const std::string& apiKey, const std::string& secretKey) = 0;
  // All documents of one collection of one database.
  virtual void readAll(const std::string& database, const std::string& collection, Callback done) = 0;
};

// The store reached over HTTP at the address of the device setting "cloudDocumentsUrl":
//   GET {address}/databases/{database}/collections/{collection}/documents
// with the keys in the headers X-Api-Key and X-Secret-Key, answered by a JSON array of
//   {"id": text, "createdAt": seconds, "body": object}.
// No address means offline. Keys are sent only over https, or over http to this machine itself.
class HttpCloudDocuments : public CloudDocuments {
 public:
  static constexpr const char* kAddressSetting = "cloudDocumentsUrl";

  HttpCloudDocuments(App& app, Http& http);
  void init(const std::string& apiKey, const std::string& secretKey) override;
  void readAll(const std::string& database, const std::string& collection, Callback done) override;

  // Replaces the configured address (tests, a developer's own server); empty means offline.
  void setAddress(std::string address);
  const std::string& address() const { return address_; }

 private:
  void answerLater(Callback done, CloudAnswer answer);

  App& app_;
  Http& http_;
  std::string address_;
  std::string apiKey_, secretKey_;
};

// Reads the store's answer; a malformed one gives a Failed answer with the reason.
CloudAnswer parseCloudDocuments(const std::string& text);

}  // namespace eng
