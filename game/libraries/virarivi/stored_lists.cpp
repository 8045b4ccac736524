/*
 * Reads the boosts and the statement out of a globals document the caller already holds, and
 * reports what damaged entries lost once the whole list is read.
 */
#include "engine/core/app.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

std::vector<BoostRecord> Virarivi::boosts(const nlohmann::json& g) {
  eng::FieldReader reader(g, File_globals);
  auto out = readBoosts(reader);
  app_.module<eng::RecordLosses>().report(reader);
  return out;
}

std::vector<TransactionRecord> Virarivi::statement(const nlohmann::json& g) {
  eng::FieldReader reader(g, File_globals);
  auto out = readStatement(reader);
  app_.module<eng::RecordLosses>().report(reader);
  return out;
}

}  // namespace lintrel
