/*
 * Converts bought boosts between stored JSON and typed records, repairing damaged fields on the
 * way in. Stored entries and fresh catalogue products pass through the same typedFields; only
 * stored ones get a fallback, built from the catalogue. The source object is kept whole in product
 * and toJson writes the typed fields over it, so fields the game does not read survive a load and
 * save.
 */
#include "game/libraries/virarivi/boost_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/catalog/catalog.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/stored_list.hpp"

namespace lintrel {

namespace br = boostRecord;

namespace {
// The fields the game reads; one absent or of the wrong kind reads as the fallback's.
BoostRecord typedFields(eng::FieldReader& f, const BoostRecord& fallback = {}) {
  BoostRecord b;
  b.productId = f.text(catalogProduct::productId, fallback.productId);
  b.boosttype = f.text(br::boosttype, fallback.boosttype);
  // An empty kind is readable text yet useless, so it takes the fallback's too; otherwise from
  // would drop the boost.
  if (b.boosttype.empty()) b.boosttype = fallback.boosttype;
  b.boostvalue = f.number(br::boostvalue, fallback.boostvalue);
  b.startTime = f.whole(br::startTime, fallback.startTime);
  b.duration = f.whole(br::duration, fallback.duration, 0);
  b.disabled = f.optionalFlag(br::disabled);
  return b;
}

// What a stored boost of this product is where it cannot be read: the catalogue's product, bought now.
BoostRecord storedFallback(const nlohmann::json& entry, long long now) {
  eng::FieldReader stored(entry, "");  // only to find the product: the entry's own reader notes its losses
  const nlohmann::json* product = builtInProduct(stored.text(catalogProduct::productId));
  BoostRecord fallback;
  if (product) {
    eng::FieldReader catalogue(*product, "catalogue");
    fallback = typedFields(catalogue);
  } else {
    fallback.duration = S_oneMonthSeconds;
  }
  // The fallback never supplies an id: the record keeps what its own entry says, or an empty one.
  fallback.productId.clear();
  fallback.startTime = now;
  return fallback;
}
}  // namespace

std::optional<BoostRecord> BoostRecord::from(const nlohmann::json& entry, const std::string& where,
                                             eng::FieldReader& document, long long now) {
  eng::FieldReader f(entry, where);
  BoostRecord b = typedFields(f, storedFallback(entry, now));
  const bool usable = f.isRecord() && !b.boosttype.empty();
  // Noted only for real records that lack a kind. The notes are absorbed before the return below,
  // so the document also learns of entries that are dropped.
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
  // Anything but an object becomes an empty one, so that toJson can write its keys into it.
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
  // The copied product may still hold an old flag, so an unset one is erased rather than left to
  // come back at the next load.
  if (disabled) out[br::disabled] = *disabled;
  else out.erase(br::disabled);
  return out;
}

long long BoostRecord::endTime() const { return eng::saturatingAdd(startTime, duration); }

std::vector<BoostRecord> readBoosts(eng::FieldReader& globalsDoc, long long now) {
  return readStoredList<BoostRecord>(globalsDoc, globals::boosts, now);
}

void writeBoosts(nlohmann::json& g, const std::vector<BoostRecord>& boosts) {
  // Starting from an explicit array makes an empty list stored as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const BoostRecord& b : boosts) list.push_back(b.toJson());
  g[globals::boosts] = std::move(list);
}

}  // namespace lintrel
