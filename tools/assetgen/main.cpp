// Draws every picture and synthesises every sound the game names, copies its fonts, and lists
// them all in manifest.txt. Run by the build: assetgen OUTPUT_ROOT, where OUTPUT_ROOT stands for
// the game's "assets/" folder.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "asset_table.hpp"
#include "writers.hpp"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::string kPrefix = "assets/";

fs::path onDisk(const fs::path& root, const std::string& gamePath) { return root / gamePath.substr(kPrefix.size()); }

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Runs the jobs on every core; each job returns an error text, empty when it succeeded.
std::vector<std::string> runAll(const std::vector<std::function<std::string()>>& jobs) {
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> errors;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      std::string error = jobs[i]();
      if (!error.empty()) {
        std::lock_guard<std::mutex> guard(lock);
        errors.push_back(error);
      }
    }
  };
  unsigned count = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: assetgen OUTPUT_ROOT\n";
    return 2;
  }
  const fs::path root = argv[1];
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != (IMG_INIT_PNG | IMG_INIT_JPG)) {
    std::cerr << "assetgen: SDL_image cannot write PNG and JPEG: " << IMG_GetError() << "\n";
    return 1;
  }

  const AssetTable table = buildAssetTable();
  std::vector<std::string> paths;
  for (auto& a : table.images()) paths.push_back(a.path);
  for (auto& a : table.sounds()) paths.push_back(a.path);
  for (auto& a : table.copies()) paths.push_back(a.path);
  std::vector<std::string> sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i].rfind(kPrefix, 0) != 0 || sorted[i].find("..") != std::string::npos) {
      std::cerr << "assetgen: " << sorted[i] << " lies outside " << kPrefix << "\n";
      return 1;
    }
    if (i > 0 && sorted[i] == sorted[i - 1]) {
      std::cerr << "assetgen: " << sorted[i] << " is made twice\n";
      return 1;
    }
  }

  std::error_code ec;
  for (auto& p : paths) fs::create_directories(onDisk(root, p).parent_path(), ec);

  std::vector<std::function<std::string()>> jobs;
  // Sounds (the music loops are the longest jobs) and the largest pictures first, so that no long
  // job starts last.
  for (auto& a : table.sounds())
    jobs.push_back([&root, &a] { return saveWav(a.render(), onDisk(root, a.path).string()); });
  std::vector<const ImageAsset*> bySize;
  for (auto& a : table.images()) bySize.push_back(&a);
  std::stable_sort(bySize.begin(), bySize.end(),
                   [](auto* l, auto* r) { return l->width * l->height > r->width * r->height; });
  for (const ImageAsset* asset : bySize)
    jobs.push_back([&root, &a = *asset] {
      Canvas canvas(a.width, a.height);
      a.paint(canvas);
      return saveImage(canvas, onDisk(root, a.path).string());
    });
  for (auto& a : table.copies())
    jobs.push_back([&root, &a] {
      std::error_code copyError;
      fs::copy_file(a.source, onDisk(root, a.path), fs::copy_options::overwrite_existing, copyError);
      return copyError ? "cannot copy " + a.source + ": " + copyError.message() : std::string();
    });
  std::vector<std::string> errors = runAll(jobs);
  for (auto& e : errors) std::cerr << "assetgen: " << e << "\n";
  if (!errors.empty()) return 1;

  // The theme keys and their pictures, for the game's theme table and its tests to check against.
  const std::string themeList = kPrefix + "theme.txt";
  std::ofstream themeOut(onDisk(root, themeList));
  for (auto& [key, path] : table.themeKeys()) themeOut << key << ' ' << path << '\n';
  themeOut.close();
  sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), themeList), themeList);

  // Files an earlier run made that no row makes any more.
  const fs::path manifest = root / "manifest.txt";
  std::set<std::string> current(sorted.begin(), sorted.end());
  for (auto& old : readLines(manifest))
    if (old.rfind(kPrefix, 0) == 0 && old.find("..") == std::string::npos && !current.count(old))
      fs::remove(onDisk(root, old), ec);

  std::ofstream out(manifest);
  for (auto& p : sorted) out << p << '\n';
  out.close();
  if (!out || !themeOut) {
    std::cerr << "assetgen: cannot write " << manifest << " or " << themeList << "\n";
    return 1;
  }
  IMG_Quit();
  return 0;
}
