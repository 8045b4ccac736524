#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {
class App;
struct CloudAnswer;
}  // namespace eng

namespace lintrel {

struct NewsItem;

inline constexpr const char* S_promoDatabaseName = "bvzynPromos";

// The news feed, one per device: app.module<Promos>(). It reads the maker's news document from the
// cloud document store and keeps the first item the player has not seen as the pending news item
// in the globals document; the main menu takes that item and shows it as a callout.
//   start-up and every menu visit:  promos.initPromos();
//   1000 ms into a menu visit:      auto item = promos.getCurrentNews();
class Promos {
 public:
  explicit Promos(eng::App& app);

  // Fetches the news once the player has finished or skipped the introductory match.
  void initPromos();
  // Starts one read of the news document and returns at once; the answer arrives later.
  void checkForNews();
  // Takes the pending news item, marking it seen: the six pending keys with the item's values (only
  // those the item has), or nothing when none is pending. `check` first starts a fetch, whose
  // answer comes too late for this call.
  std::optional<nlohmann::json> getCurrentNews(bool check = false);

  // Chosen once, as the module is made: the test collection while the build's test switch is on.
  const std::string S_promoNewsCollectionName;

  // Reads started, and answers taken in, so far.
  int fetches() const { return fetches_; }
  int answers() const { return answers_; }

 private:
  void takeAnswer(const eng::CloudAnswer& answer);
  void storePending(const NewsItem& item);

  eng::App& app_;
  int fetches_ = 0;
  int answers_ = 0;
};

}  // namespace lintrel
