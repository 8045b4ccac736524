/*
 * Fetches a collection of documents with one HTTP GET and turns the reply into a CloudAnswer. A
 * read first passes checks on the address and keys; a failed check is answered through the app's
 * post queue, so the callback does not run inside the call. Otherwise the response goes through
 * parseCloudDocuments, which accepts the whole list or none of it. The address and keys are
 * members copied into each request, so later changes affect only later reads.
 */
#include "engine/services/cloud_documents.hpp"

#include <cmath>

#include "engine/core/app.hpp"
#include "engine/net/http.hpp"
#include "engine/net/url.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/settings.hpp"

namespace eng {

namespace {
CloudAnswer failed(std::string why) {
  CloudAnswer a;
  a.status = CloudAnswer::Status::Failed;
  a.error = std::move(why);
  return a;
}
}  // namespace

HttpCloudDocuments::HttpCloudDocuments(App& app, Http& http) : app_(app), http_(http) {
  setAddress(app.module<Settings>().get(kAddressSetting));
}

// Trailing slashes go because readAll appends a path that starts with one: a base ending in
// "/api//" is kept as "/api". An address of slashes alone becomes empty, which readAll treats as
// offline.
void HttpCloudDocuments::setAddress(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  address_ = std::move(address);
}

void HttpCloudDocuments::init(const std::string& apiKey, const std::string& secretKey) {
  apiKey_ = apiKey;
  secretKey_ = secretKey;
}

// Both values move into the posted closure, since the caller's locals are gone by the time it
// runs. An empty callback is accepted.
void HttpCloudDocuments::answerLater(Callback done, CloudAnswer answer) {
  app_.post([done = std::move(done), answer = std::move(answer)] {
    if (done) done(answer);
  });
}

void HttpCloudDocuments::readAll(const std::string& database, const std::string& collection, Callback done) {
  // Tested before the URL check, so that a missing address reports Unavailable rather than Failed.
  if (address_.empty()) {
    CloudAnswer offline;
    offline.status = CloudAnswer::Status::Unavailable;
    offline.error = "no cloud document store is configured";
    answerLater(std::move(done), std::move(offline));
    return;
  }
  if (!isHttpUrl(address_)) {
    app_.log().error("cloud documents: the configured address is not an http or https address");
    answerLater(std::move(done), failed("the configured address is not an http or https address"));
    return;
  }
  // One non-empty key is enough to demand a protected address. With both empty, no key headers are
  // added and plain http is accepted.
  bool withKeys = !apiKey_.empty() || !secretKey_.empty();
  if (withKeys && !mayCarrySecrets(address_)) {
    app_.log().error("cloud documents: refusing to send the keys to " + urlForLog(address_) + " without https");
    answerLater(std::move(done), failed("the keys are sent over https only"));
    return;
  }
  HttpRequest request;
  request.url = address_ + "/databases/" + escapePathSegment(database) + "/collections/" +
                escapePathSegment(collection) + "/documents";
  request.headers.push_back({"Accept", "application/json"});
  if (withKeys) {
    request.headers.push_back({"X-Api-Key", apiKey_});
    request.headers.push_back({"X-Secret-Key", secretKey_});
    // A redirect would carry the keys to whatever host it names: the store must answer itself.
    request.followRedirects = false;
  }
  // The collection name is captured by copy because the log line may need it after readAll has
  // returned.
  http_.send(std::move(request), [this, done = std::move(done), collection](const HttpResponse& r) {
    CloudAnswer answer = r.ok() ? parseCloudDocuments(r.body) : failed(r.message);
    if (r.ok() && !answer.ok())
      app_.log().info("cloud documents: the answer for collection \"" + collection + "\" is unusable: " + answer.error);
    if (done) done(answer);
  });
}

CloudAnswer parseCloudDocuments(const std::string& text) {
  auto parsed = parseBoundedJson(text, kMaxJsonBytes);
  if (!parsed) return failed("the answer is not JSON, or too long or too deeply nested");
  const nlohmann::json& doc = *parsed;
  if (!doc.is_array()) return failed("the answer is not a list of documents");
  CloudAnswer answer;
  answer.status = CloudAnswer::Status::Ok;
  // The first bad document ends the parse with a Failed answer, dropping those already read, so a
  // caller does not mistake part of a collection for all of it. Messages count from 1: index 0 is
  // "document 1".
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& d = doc[i];
    std::string where = "document " + std::to_string(i + 1);
    if (!d.is_object()) return failed(where + " is not an object");
    CloudDocument out;
    // Ids end up as text either way: "a7" is kept and the integer 42 becomes "42". An empty string
    // counts as no id.
    auto id = d.find("id");
    if (id != d.end() && id->is_string() && !id->get<std::string>().empty())
      out.id = id->get<std::string>();
    else if (id != d.end() && id->is_number_integer())
      out.id = id->dump();
    else
      return failed(where + " has no id");
    // Fractional seconds are cut toward zero, so 1700000000.9 gives 1700000000. The 1e15 limit
    // keeps the double well within the int64 range, outside which the cast would be undefined.
    auto created = d.find("createdAt");
    if (created != d.end() && created->is_number_integer())
      out.createdAt = created->get<std::int64_t>();
    else if (created != d.end() && created->is_number_float() && std::fabs(created->get<double>()) < 1e15)
      out.createdAt = static_cast<std::int64_t>(created->get<double>());
    else
      return failed(where + " has no creation time");
    auto body = d.find("body");
    if (body == d.end() || !body->is_object()) return failed(where + " has no body");
    out.body = *body;
    answer.documents.push_back(std::move(out));
  }
  return answer;
}

}  // namespace eng
