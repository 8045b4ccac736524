#pragma once
#include <memory>

namespace eng {

class App;
class Http;
class CloudDocuments;
class HttpCloudDocuments;
class GameNetwork;
class LocalGameNetwork;
class AdNetwork;
class LocalAdNetwork;
class RewardedVideo;
class LocalRewardedVideo;
class Store;
class LocalStore;
class SocialNetwork;
class LocalSocialNetwork;

// The outside services (game network, social network, store, ads, push, analytics, cloud documents,
// match client). Each is an interface with a local implementation that works on this machine, made
// on first use. The game talks to the interfaces; tests reach the local implementations to set them
// up or make them fail.
class Services {
 public:
  explicit Services(App& app);
  ~Services();
  App& app() { return app_; }
  // The App is going: network work stops for good and no answer is delivered after this.
  void shutdown();

  Http& http();

  CloudDocuments& cloudDocuments();
  HttpCloudDocuments& localCloudDocuments();

  GameNetwork& gameNetwork();
  LocalGameNetwork& localGameNetwork();

  AdNetwork& adNetwork();
  LocalAdNetwork& localAdNetwork();

  RewardedVideo& rewardedVideo();
  LocalRewardedVideo& localRewardedVideo();

  Store& store();
  LocalStore& localStore();
  SocialNetwork& socialNetwork();
  LocalSocialNetwork& localSocialNetwork();

 private:
  App& app_;
  // Declared in the order they may use each other; they go in reverse.
  std::unique_ptr<Http> http_;
  std::unique_ptr<HttpCloudDocuments> cloud_;
  std::unique_ptr<LocalGameNetwork> gameNetwork_;
  std::unique_ptr<LocalAdNetwork> ads_;
  std::unique_ptr<LocalRewardedVideo> video_;
  std::unique_ptr<LocalStore> store_;
  std::unique_ptr<LocalSocialNetwork> social_;
};

}  // namespace eng
