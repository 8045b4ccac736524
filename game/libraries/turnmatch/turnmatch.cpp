/*
 * Reads the stored turn games from the cloud document store and logs the open ones, while
 * findMatch prepares an empty match record. The two do not meet: the answer handler only writes
 * debug lines and never touches matchRecord. findMatch runs init itself if needed, so the key pair
 * is handed over before the lookup.
 */
#include "game/libraries/turnmatch/turnmatch.hpp"

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

// The lookup asks for the games still waiting for a second player.
static constexpr const char* kWaitingKey = "open";

void TurnMatch::init() {
  // The match service's key pair, as configuration.
  const auto& keys = app_.module<Virarivi>().serviceSettings();
  app_.services().cloudDocuments().init(keys.gamesCloudApiKey, keys.gamesCloudSecretKey);
  isActive = true;
  initialized = true;
}

bool TurnMatch::findMatch(const std::string&, const std::string&) {
  if (!initialized) init();
  // The handler captures this object, which must still exist when the answer comes.
  app_.services().cloudDocuments().readAll(S_dbName, S_collectionName, [this](const eng::CloudAnswer& answer) {
    if (!answer.ok()) {
      app_.log().debug("turn games: " + answer.error);
      return;
    }
    for (const auto& doc : answer.documents)
      if (doc.body.is_object() && doc.body.contains(kWaitingKey))
        app_.log().debug("turn game " + doc.id + " made " + std::to_string(doc.createdAt));
  });
  // Without a current profile the record carries an empty multiplayerUserId.
  auto profile = app_.module<Virarivi>().getCurrentProfile();
  matchRecord = {{"opponents", nlohmann::json::array()},
                 {"multiplayerUserId", profile ? profile->multiplayerId : ""}};
  firstTurn = true;
  return false;
}

}  // namespace lintrel
