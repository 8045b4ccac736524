/*
 * Connects the game to its match server: it packs outgoing calls for a transport and turns the
 * transport's answers into handler calls. Requests and rooms wait in two maps, keyed by ids from
 * one counter, until their final answer arrives. The transport reports on its own thread, so each
 * report is posted to the frame thread, where the alive flag is checked before any member is
 * touched. The transport is built at first use from the current host and port. Without a server,
 * calls are answered through the same queue with status 0.
 */
#include "engine/net/match_client.hpp"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "engine/net/match_transport.hpp"
#include "engine/net/match_wire.hpp"
#include "engine/system/bounded_json.hpp"
#include "engine/system/files.hpp"
#include "engine/system/settings.hpp"

namespace eng {

namespace {

// Text with its bytes that are not UTF-8 replaced, exactly as the JSON writer replaces them.
std::string validUtf8(const std::string& text) {
  // Sound text is returned after one scan; the costlier trip through the JSON writer and parser
  // happens at the first bad sequence.
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = decodeUtf8(text, i);
    if (!step.valid)
      return nlohmann::json::parse(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
          .get<std::string>();
    i += step.length;
  }
  return text;
}

// A decoded value as its JSON text would read: what JSON cannot hold becomes what the text of it
// says (null for numbers that are not finite, an object for raw bytes), text is made UTF-8, and a
// whole number at or above zero is unsigned, as a JSON reader takes it.
nlohmann::json asJsonReads(const nlohmann::json& value) {
  // Rebuilds containers recursively, so the depth limit of the bounded parser also bounds this
  // recursion. For example, a signed 5 becomes an unsigned 5, -5 stays as it is, and NaN becomes
  // null.
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      nlohmann::json out = nlohmann::json::object();
      // Two keys that become equal once repaired share one entry, and the one visited later wins.
      for (const auto& [key, item] : value.items()) out[validUtf8(key)] = asJsonReads(item);
      return out;
    }
    case nlohmann::json::value_t::array: {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& item : value) out.push_back(asJsonReads(item));
      return out;
    }
    case nlohmann::json::value_t::string:
      return validUtf8(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_float:
      return std::isfinite(value.get<double>()) ? value : nlohmann::json();
    case nlohmann::json::value_t::number_integer: {
      const auto n = value.get<std::int64_t>();
      return n >= 0 ? nlohmann::json(static_cast<std::uint64_t>(n)) : value;
    }
    case nlohmann::json::value_t::binary: {
      const auto& bytes = value.get_binary();
      // This is the form the JSON writer gives raw bytes: the bytes 01 FF without a subtype become
      // {"bytes":[1,255],"subtype":null}.
      nlohmann::json out = {{"bytes", nlohmann::json::array()}, {"subtype", nullptr}};
      for (std::uint8_t b : bytes) out["bytes"].push_back(static_cast<std::uint64_t>(b));
      if (bytes.has_subtype()) out["subtype"] = static_cast<std::uint64_t>(bytes.subtype());
      return out;
    }
    default:
      return value;
  }
}

}  // namespace

std::optional<nlohmann::json> decodeMatchPayload(const std::string& msgpack) {
  // An empty payload is a valid null value, which callers must tell apart from nullopt, the sign
  // of a payload that failed to decode.
  if (msgpack.empty()) return nlohmann::json();
  auto value = parseBoundedMsgpack(msgpack, kMaxMatchMessageBytes);
  if (!value) return std::nullopt;
  return asJsonReads(*value);
}

std::optional<std::string> matchPayloadAsJsonText(const std::string& msgpack) {
  auto value = decodeMatchPayload(msgpack);
  if (!value) return std::nullopt;
  // An empty payload therefore gives the text "null", not an empty string.
  return value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves host_ empty when the setting is missing or malformed, which is what configured() tests,
// and keeps the reason for the log line.
MatchClient::MatchClient(App& app) : app_(app) {
  std::optional<std::string> address = Settings(app).find(kServerSetting);
  if (!address) {
    unconfiguredWhy_ = std::string("the setting \"") + kServerSetting + "\" is not in the settings file " +
                       app.files().settingsPath();
    return;
  }
  // The last colon splits the setting, and both sides must be non-empty: "alpha:80" gives "alpha"
  // and "80", while "alpha", ":80" and "alpha:" are rejected.
  auto colon = address->rfind(':');
  if (colon != std::string::npos && colon > 0 && colon + 1 < address->size()) {
    host_ = address->substr(0, colon);
    port_ = address->substr(colon + 1);
  } else {
    unconfiguredWhy_ = std::string("the setting \"") + kServerSetting + "\" in the settings file " +
                       app.files().settingsPath() + " is \"" + *address + "\", not host:port";
  }
}

MatchClient::~MatchClient() { shutdown(); }

void MatchClient::setServer(const std::string& host, const std::string& port) {
  // A transport keeps the host and port it was built with, so it is dropped here and the next call
  // to transport() builds one for the new server.
  transport_.reset();
  host_ = host;
  port_ = port;
}

void MatchClient::reportUnconfigured() {
  if (reportedUnconfigured_) return;
  reportedUnconfigured_ = true;
  app_.log().info("match server: none configured (" + unconfiguredWhy_ + "); matches are unavailable");
}

void MatchClient::heardFromServer(bool reached) {
  if (reached) {
    // Reaching the server arms the message again: two failures, a success and another failure log
    // two lines.
    reportedUnreachable_ = false;
    return;
  }
  if (reportedUnreachable_) return;
  reportedUnreachable_ = true;
  app_.log().error("match server: could not reach " + host_ + ":" + port_ + " (the setting \"" + kServerSetting +
                   "\" in the settings file " + app_.files().settingsPath() + ")");
}

void MatchClient::shutdown() {
  // The order matters: stopped_ keeps post() and join() from building a new transport, the cleared
  // flag silences answers already queued, and dropping the transport joins its thread before the
  // maps are emptied. Running it again from the destructor changes nothing.
  stopped_ = true;
  *alive_ = false;
  transport_.reset();
  rooms_.clear();
  httpWaiting_.clear();
}

// Answers calls that never reach the transport. Queueing them means a handler does not run inside
// the call that caused it, just as with real answers.
void MatchClient::deliver(std::function<void()> fn) {
  app_.post([alive = alive_, fn = std::move(fn)] {
    if (*alive) fn();
  });
}

// Callers that may create the transport check configured() first, because host_ and port_ are
// fixed into it here.
MatchTransport& MatchClient::transport() {
  if (!transport_) {
    // The transport's callbacks run on its thread; each hands its answer to the frame thread.
    auto alive = alive_;
    transport_ = std::make_unique<MatchTransport>(
        host_, port_,
        [this, alive](std::uint64_t id, int status, std::string body) {
          // This body runs on the transport's thread and does no more than post; the inner lambda
          // does the work on the frame thread.
          app_.post([this, alive, id, status, body = std::move(body)] {
            if (!*alive) return;
            heardFromServer(status != 0);
            auto it = httpWaiting_.find(id);
            if (it == httpWaiting_.end()) return;
            // Taken out of the map before the call, so the handler can post again without
            // disturbing this entry.
            auto done = std::move(it->second);
            httpWaiting_.erase(it);
            done(MatchHttpAnswer{status, body});
          });
        },
        [this, alive](std::uint64_t room, MatchRoomEvent event) {
          app_.post([this, alive, room, event = std::move(event)] {
            if (!*alive) return;
            // Joined and Refused are the events that settle whether the server was reached; a
            // Refused with status 0 counts as not reached.
            if (event.kind == MatchRoomEvent::Joined || event.kind == MatchRoomEvent::Refused)
              heardFromServer(event.kind == MatchRoomEvent::Joined || event.status != 0);
            auto it = rooms_.find(room);
            if (it == rooms_.end()) return;
            MatchRoomHandlers& h = it->second;
            switch (event.kind) {
              case MatchRoomEvent::Joined:
                if (h.joined) h.joined(event.text);
                break;
              case MatchRoomEvent::Message: {
                auto payload = decodeMatchPayload(event.payload);
                // A bad payload costs that one message; the room stays joined.
                if (!payload) app_.log().info("match message dropped: too long, too deep or malformed");
                else if (h.message) h.message(event.text, *payload);
                break;
              }
              case MatchRoomEvent::Dropped:
                if (h.dropped) h.dropped();
                break;
              case MatchRoomEvent::Rejoined:
                if (h.rejoined) h.rejoined();
                break;
              case MatchRoomEvent::Refused: {
                // Refused and Closed end the room. The handler is moved out first because erasing
                // the entry destroys h, and settle() counts the room as finished once it is gone.
                auto refused = std::move(h.refused);
                rooms_.erase(it);
                if (refused) refused(event.status, event.text);
                break;
              }
              case MatchRoomEvent::Closed: {
                auto closed = std::move(h.closed);
                rooms_.erase(it);
                if (closed) closed(event.status);
                break;
              }
            }
          });
        });
  }
  return *transport_;
}

// Unlike the room handlers, done is called without a test for being empty, so it must hold a
// function.
void MatchClient::post(const std::string& path, const std::string& json, const std::string& token,
                       std::function<void(const MatchHttpAnswer&)> done) {
  if (stopped_) return;
  if (!configured()) {
    reportUnconfigured();
    deliver([done = std::move(done)] { done(MatchHttpAnswer{}); });
    return;
  }
  // The shared counter keeps request ids and room ids apart within the transport: a post after
  // room 1 gets 2.
  std::uint64_t id = nextRoom_++;
  httpWaiting_[id] = std::move(done);
  transport().post(id, path, json, token);
}

MatchRoomId MatchClient::join(const std::string& method, const std::string& target, const std::string& optionsJson,
                              const std::string& token, MatchRoomHandlers handlers) {
  // The id is taken before the checks, so the caller gets a fresh one even when the client is
  // stopped or unconfigured.
  MatchRoomId id = nextRoom_++;
  if (stopped_) return id;
  if (!configured()) {
    reportUnconfigured();
    deliver([refused = std::move(handlers.refused)] {
      if (refused) refused(0, {});
    });
    return id;
  }
  rooms_[id] = std::move(handlers);
  // Method "create" and target "duel" give the path "/matchmake/create/duel".
  transport().join(id, "/matchmake/" + method + "/" + target, optionsJson, token);
  return id;
}

void MatchClient::send(MatchRoomId room, const std::string& type, const std::string& json) {
  if (!transport_ || !rooms_.count(room)) return;
  // Parsing runs with exceptions off, so text that is not JSON yields a discarded value and the
  // message is dropped quietly.
  nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
  if (value.is_discarded()) return;
  std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(value);
  transport_->send(room, matchwire::roomData(type, std::string(packed.begin(), packed.end())));
}

void MatchClient::leave(MatchRoomId room) {
  // The entry stays in rooms_ until the closing event comes back, otherwise the closed handler
  // would be lost.
  if (transport_ && rooms_.count(room)) transport_->leave(room);
}

// The maps shrink only as posted answers run, so the loop has to run the App's queue itself while
// it blocks the frame thread.
bool MatchClient::settle(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!stopped_ && (!rooms_.empty() || !httpWaiting_.empty())) {
    // The deadline is tested before the queue is run, so a limit of zero with anything waiting
    // returns false at once.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app_.runPosted();
  }
  return true;
}

void MatchClient::breakConnection(MatchRoomId room) {
  if (transport_ && rooms_.count(room)) transport_->breakConnection(room);
}

}  // namespace eng
