#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FieldReader;
}

namespace lintrel {

// One bought timed boost, an entry of the globals list `boosts`: the product as it stood at the
// purchase plus its start. The fields the game reads are typed; the product's other fields (its
// texts, prices, store data) are kept as they were stored.
struct BoostRecord {
  std::string productId;
  std::string boosttype;  // "experience" or "points"
  double boostvalue = 0;  // the factor added on top: 0.5 or 1
  long long startTime = 0;
  long long duration = 0;  // seconds, never negative
  std::optional<bool> disabled;  // counts only when exactly false
  nlohmann::json product = nlohmann::json::object();

  // Nothing for an entry that is not a record or has no kind (it would boost nothing). A field that
  // cannot be read is its product's in the catalogue (a product the catalogue does not know lasts as
  // long as the longest boost), and a start that cannot be read is `now`: a paid boost keeps its
  // place and never ends for a damaged field.
  static std::optional<BoostRecord> from(const nlohmann::json& entry, const std::string& where,
                                         eng::FieldReader& document, long long now = 0);
  // A bought product of the store, starting now.
  static BoostRecord bought(const nlohmann::json& product, long long now);
  nlohmann::json toJson() const;
  // The second the boost ends; never past the range.
  long long endTime() const;
  bool appliesToGames() const { return disabled == false; }
};

// The list `boosts` of a globals document; entries that mean nothing are dropped and noted by its
// reader, and a start that cannot be read is `now`.
std::vector<BoostRecord> readBoosts(eng::FieldReader& globalsDoc, long long now);
void writeBoosts(nlohmann::json& globalsDoc, const std::vector<BoostRecord>& boosts);

}  // namespace lintrel
