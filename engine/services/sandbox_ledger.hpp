#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/services/store.hpp"

namespace eng {

class FieldReader;

// The sandbox store's own document (store-sandbox.json): the serial of its last transaction and the
// purchased transactions the game has not finished yet, oldest first.
struct SandboxLedger {
  long long lastSerial = 0;
  std::vector<StoreTransaction> unfinished;

  // An entry that is not a record, or has no identifier or product, means nothing and is dropped;
  // the reader notes every loss.
  static SandboxLedger from(FieldReader& reader);
  nlohmann::json toJson() const;
  // The serial after the last; it starts again at 1 past the largest one a count can hold (the
  // identifiers also carry the time).
  long long nextSerial();
};

}  // namespace eng
