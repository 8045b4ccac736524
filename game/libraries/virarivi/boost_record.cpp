#include "game/libraries/virarivi/boost_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/stored_list.hpp"

namespace lintrel {

namespace br = boostRecord;

namespace {
BoostRecord typedFields(eng::FieldReader& f) {
  BoostRecord b;
  b.productId = f.text(catalogProduct::productId);
  b.boosttype = f.text(br::boosttype);
  b.boostvalue = f.number(br::boostvalue, 0);
  b.startTime = f.whole(br::startTime, 0);
  b.duration = f.whole(br::duration, 0, 0);
  b.disabled = f.optionalFlag(br::disabled);
  return b;
}
}  // namespace

std::optional<BoostRecord> BoostRecord::from(const nlohmann::json& entry, const std::string& where,
                                             eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  BoostRecord b = typedFields(f);
  const bool usable = f.isRecord() && !b.boosttype.empty();
  if (f.isRecord() && !usable) f.lose("a boost without a kind was dropped");
  document.absorb(f);
  if (!usable) return std::nullopt;
  b.product = entry;
  return b;
}

BoostRecord BoostRecord::bought(const nlohmann::json& product, long long now) {
  eng::FieldReader f(product, "catalogue");
  BoostRecord b = typedFields(f);
  b.startTime = now;
  b.product = product.is_object() ? product : nlohmann::json::object();
  return b;
}

nlohmann::json BoostRecord::toJson() const {
  nlohmann::json out = product;
  out[catalogProduct::productId] = productId;
  out[br::boosttype] = boosttype;
  out[br::boostvalue] = numberValue(boostvalue);
  out[br::startTime] = startTime;
  out[br::duration] = duration;
  if (disabled) out[br::disabled] = *disabled;
  else out.erase(br::disabled);
  return out;
}

long long BoostRecord::endTime() const { return eng::saturatingAdd(startTime, duration); }

std::vector<BoostRecord> readBoosts(eng::FieldReader& globalsDoc) {
  return readStoredList<BoostRecord>(globalsDoc, globals::boosts);
}

void writeBoosts(nlohmann::json& g, const std::vector<BoostRecord>& boosts) {
  nlohmann::json list = nlohmann::json::array();
  for (const BoostRecord& b : boosts) list.push_back(b.toJson());
  g[globals::boosts] = std::move(list);
}

}  // namespace lintrel
