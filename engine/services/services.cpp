/*
 * Builds the services lazily: an accessor fills its unique_ptr on the first call and returns the
 * same object on later ones. The interface accessors forward to the local ones, so what a test
 * sets up on a local object is what the game then meets.
 */
#include "engine/services/services.hpp"

#include "engine/core/app.hpp"
#include "engine/net/http.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/services/local_rewarded_video.hpp"
#include "engine/services/local_store.hpp"
#include "engine/services/local_social_network.hpp"

namespace eng {

Services::Services(App& app) : app_(app) {}
// Defaulted here because unique_ptr needs the complete service types to delete them, and the
// header only declares those names.
Services::~Services() = default;

// Tests the pointer instead of calling http(), which would create an Http just to stop it.
void Services::shutdown() {
  if (http_) http_->shutdown();
}

Http& Services::http() {
  if (!http_) http_ = std::make_unique<Http>(app_);
  return *http_;
}

CloudDocuments& Services::cloudDocuments() { return localCloudDocuments(); }
HttpCloudDocuments& Services::localCloudDocuments() {
  // http() makes the Http if none exists yet; being declared before cloud_, it outlives the cloud
  // documents.
  if (!cloud_) cloud_ = std::make_unique<HttpCloudDocuments>(app_, http());
  return *cloud_;
}

GameNetwork& Services::gameNetwork() { return localGameNetwork(); }
LocalGameNetwork& Services::localGameNetwork() {
  if (!gameNetwork_) gameNetwork_ = std::make_unique<LocalGameNetwork>(app_);
  return *gameNetwork_;
}

AdNetwork& Services::adNetwork() { return localAdNetwork(); }
LocalAdNetwork& Services::localAdNetwork() {
  if (!ads_) ads_ = std::make_unique<LocalAdNetwork>(app_);
  return *ads_;
}

RewardedVideo& Services::rewardedVideo() { return localRewardedVideo(); }
LocalRewardedVideo& Services::localRewardedVideo() {
  if (!video_) video_ = std::make_unique<LocalRewardedVideo>(app_);
  return *video_;
}

Store& Services::store() { return localStore(); }
LocalStore& Services::localStore() {
  if (!store_) store_ = std::make_unique<LocalStore>(app_);
  return *store_;
}

SocialNetwork& Services::socialNetwork() { return localSocialNetwork(); }
LocalSocialNetwork& Services::localSocialNetwork() {
  if (!social_) social_ = std::make_unique<LocalSocialNetwork>(app_);
  return *social_;
}

}  // namespace eng
