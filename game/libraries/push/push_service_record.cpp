/*
 * Converts the push service's record between JSON and typed structs. The from functions take the
 * known keys through a FieldReader and put the remaining ones in others; toJson starts from others
 * and lays the known fields on top, so a read followed by a write keeps unknown keys. Optional
 * fields that are absent write no key.
 */
#include "game/libraries/push/push_service_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/stored_list.hpp"

namespace lintrel {

namespace {
constexpr const char* kStarted = "started";
constexpr const char* kAutoRegister = "autoRegister";
constexpr const char* kRegistered = "registered";
constexpr const char* kTags = "tags";
constexpr const char* kPurchases = "purchases";
constexpr const char* kAmount = "amount";
constexpr const char* kTime = "time";

// From {"a": "x", "b": 3} this returns a map with a alone and notes the loss of tags.b.
std::map<std::string, std::string> readTags(eng::FieldReader& f) {
  std::map<std::string, std::string> tags;
  const nlohmann::json* stored = f.object(kTags);
  if (!stored) return tags;
  for (auto it = stored->begin(); it != stored->end(); ++it) {
    if (it->is_string()) tags[it.key()] = it->get<std::string>();
    else f.lose(std::string(kTags) + "." + it.key() + ": not a text, dropped");
  }
  return tags;
}
}  // namespace

std::optional<PushPurchase> PushPurchase::from(const nlohmann::json& entry, const std::string& where,
                                               eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  std::optional<double> amount = f.optionalNumber(kAmount);
  // The note is meant for a record lacking its amount; an entry that is no record does not get it.
  if (f.isRecord() && !amount) f.lose("a purchase without an amount was dropped");
  PushPurchase p{.amount = amount.value_or(0), .time = f.whole(kTime, 0), .others = f.otherFields({kAmount, kTime})};
  // The entry's losses go to the document's reader before the return below, so those of a dropped
  // entry are kept as well. The 0 standing in for a missing amount never leaves this function.
  document.absorb(f);
  if (!amount) return std::nullopt;
  return p;
}

nlohmann::json PushPurchase::toJson() const {
  nlohmann::json out = others;
  out[kAmount] = amount;
  out[kTime] = time;
  return out;
}

PushServiceRecord PushServiceRecord::from(eng::FieldReader& f) {
  PushServiceRecord r;
  r.started = f.present(kStarted, false);
  r.autoRegister = f.present(kAutoRegister, false);
  r.registered = f.present(kRegistered, false);
  // Without this test an absent key would become an empty map, and toJson would then write "tags":
  // {} into a document that had none.
  if (f.has(kTags)) r.tags = readTags(f);
  if (f.has(kPurchases)) r.purchases = readStoredList<PushPurchase>(f, kPurchases);
  r.others = f.otherFields({kStarted, kAutoRegister, kRegistered, kTags, kPurchases});
  return r;
}

nlohmann::json PushServiceRecord::toJson() const {
  nlohmann::json out = others;
  if (started) out[kStarted] = *started;
  if (autoRegister) out[kAutoRegister] = *autoRegister;
  if (registered) out[kRegistered] = *registered;
  if (tags) out[kTags] = *tags;
  if (purchases) {
    // Creates the array in out and binds a reference to it, so a list with no purchases is still
    // written as [].
    nlohmann::json& list = out[kPurchases] = nlohmann::json::array();
    for (const PushPurchase& p : *purchases) list.push_back(p.toJson());
  }
  return out;
}

}  // namespace lintrel
