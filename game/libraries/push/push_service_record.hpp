#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FieldReader;
}

namespace lintrel {

// One purchase reported to the push service.
struct PushPurchase {
  double amount = 0;
  long long time = 0;
  nlohmann::json others = nlohmann::json::object();

  // Nothing for an entry that is not a record or has no amount (it reports nothing).
  static std::optional<PushPurchase> from(const nlohmann::json& entry, const std::string& where,
                                          eng::FieldReader& document);
  nlohmann::json toJson() const;
  bool operator==(const PushPurchase&) const = default;
};

// push-service.json, what the local push service keeps of the game's requests. A field the document
// lacks stays absent; a field of the wrong kind reads as its default (a tag that is no text is
// dropped). Keys the service does not know are kept as stored.
struct PushServiceRecord {
  std::optional<bool> started;
  std::optional<bool> autoRegister;
  std::optional<bool> registered;
  std::optional<std::map<std::string, std::string>> tags;
  std::optional<std::vector<PushPurchase>> purchases;
  nlohmann::json others = nlohmann::json::object();

  static PushServiceRecord from(eng::FieldReader& document);
  nlohmann::json toJson() const;
  bool operator==(const PushServiceRecord&) const = default;
};

}  // namespace lintrel
