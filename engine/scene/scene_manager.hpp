#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

class App;

struct SceneChange {
  std::string effect;  // "fade", "crossFade", "zoomOutIn", "slideLeft", ... or empty for none
  std::int64_t time = 0;
  SceneParams params = SceneParams::object();
};

struct OverlayOptions {
  bool isModal = false;
  std::string effect;
  std::int64_t time = 0;
  SceneParams params = SceneParams::object();
};

// Scenes by dotted key. Changes asked for at any moment take effect at the next frame boundary, one
// at a time; a change asked for during a transition waits for it to finish.
class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>(App&)>;
  explicit SceneManager(App& app);
  ~SceneManager();

  void registerScene(const std::string& key, Factory factory);
  bool isRegistered(const std::string& key) const { return factories_.count(key) != 0; }

  // Going to a key that no scene is registered under logs an error and leaves the current scene.
  void gotoScene(const std::string& key, SceneChange change = {});
  void showOverlay(const std::string& key, OverlayOptions options = {});
  void hideOverlay(const std::string& effect = "", std::int64_t time = 0);
  // Destroys a loaded scene that is not showing; one that is showing is rebuilt on its next visit.
  void purgeScene(const std::string& key);
  void removeScene(const std::string& key) { purgeScene(key); }
  void purgeAll();

  std::string currentKey() const;
  std::string previousKey() const { return previous_; }
  std::string overlayKey() const;
  Scene* current() { return current_; }
  Scene* overlay() { return overlay_.get(); }
  Scene* loaded(const std::string& key);
  bool isLoaded(const std::string& key) const { return scenes_.count(key) != 0; }
  bool busy() const { return transitioning_ || !pending_.empty(); }

  // Called by the App at the start of each frame.
  void processPending();

 private:
  struct Request {
    enum Kind { Goto, ShowOverlay, HideOverlay } kind;
    std::string key;
    SceneChange change;
    OverlayOptions overlay;
  };
  void performGoto(const Request& r);
  void performShowOverlay(const Request& r);
  void performHideOverlay(const std::string& effect, std::int64_t time);
  void finishGoto(Scene* leaving, Scene* entering, SceneParams params);
  void destroyScene(const std::string& key);
  // Destroys a scene and lets go of the large pictures only it showed.
  void destroyAndRelease(std::unique_ptr<Scene> doomed);
  void releasePictures(const std::set<std::string>& paths);
  // A screen out of sight lets go of the large pictures nothing else on the stage names.
  void releaseLeavingPictures(Scene& leaving);
  void prepareView(const Group& view);
  Scene* build(const std::string& key, const SceneParams& params);

  App& app_;
  Owner owner_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::map<std::string, bool> purgeOnExit_;
  Scene* current_ = nullptr;
  Scene* exiting_ = nullptr;  // the scene whose didExit is running
  std::string previous_;
  std::unique_ptr<Scene> overlay_;
  ObjectPtr modalBlocker_;
  Scene* overlayParent_ = nullptr;
  std::deque<Request> pending_;
  bool transitioning_ = false;
  std::vector<std::unique_ptr<Scene>> retired_;  // replaced instances, destroyed once their exit ran
};

}  // namespace eng
