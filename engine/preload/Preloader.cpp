/*
 * Drains three queues in time slices: sprite folders, then templates, then sounds. queue() drops
 * repeats and starts a new batch when nothing is pending; run() does one piece of work per pass
 * until its budget is spent or the queues are empty. Both keep the unit counts that progress()
 * divides. The pass that empties the last queue logs the batch and turns the late-load watch on,
 * and the destructor turns it off.
 */
#include "engine/preload/Preloader.h"

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadWatch.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

enum Kind { kSprites, kTemplate, kSound };

Preloader* gCurrent = nullptr;

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// done is the share of units already added to the batch total, so that run() can add just the
// difference after each step.
struct Preloader::Job {
  Kind kind;
  std::string path;
  std::unique_ptr<SpriteFolderLoad> load;  // sprite folders
  bool uploaded = false;
  int units = 1, done = 0;
};

Preloader::Preloader() : previous_(gCurrent) { gCurrent = this; }

Preloader::~Preloader() {
  if (gCurrent == this) gCurrent = previous_;
  setLateLoadWatch(false);
}

Preloader* Preloader::current() { return gCurrent; }

bool Preloader::queue(int kind, const std::string& path) {
  // The kind is part of the key, so one path may be queued both as a template and as a sound. Keys
  // stay after loading, so a later request for the same resource does nothing.
  if (!queued_.insert(std::to_string(kind) + ":" + path).second) return false;
  // Work added while busy joins the running batch and can make progress fall: 5 of 10 units done
  // is 0.5, and 10 more queued make it 0.25.
  if (!busy()) {
    batchStart_ = std::chrono::steady_clock::now();
    unitsQueued_ = unitsDone_ = 0;
    folders_ = templatesLoaded_ = soundsLoaded_ = 0;
    workMs_ = 0;
  }
  auto job = std::make_unique<Job>();
  job->kind = static_cast<Kind>(kind);
  job->path = path;
  if (kind == kSprites) {
    job->load = std::make_unique<SpriteFolderLoad>(path);
    job->units = job->load->units() + 1;  // + the upload
  }
  unitsQueued_ += job->units;
  (kind == kSprites ? sprites_ : kind == kTemplate ? templates_ : sounds_).push_back(std::move(job));
  return true;
}

void Preloader::addTemplate(const std::string& path) { queue(kTemplate, path); }

void Preloader::addTemplates(const std::string& folder) {
  for (const std::string& path : Resources::list(folder, ".json")) queue(kTemplate, path);
}

void Preloader::addSpriteFolder(const std::string& folder) { queue(kSprites, folder); }

void Preloader::addSpriteFolders(const std::string& root) {
  namespace fs = std::filesystem;
  // The walk below yields only what lies under the root, so the root's own sprites are checked
  // here.
  if (!Resources::list(root, ".svg").empty()) addSpriteFolder(root);
  std::error_code ec;
  fs::path base = fs::path(Resources::root()) / root;
  std::set<std::string> below;  // sorted, so the order does not depend on the file system
  // An error while opening or advancing ends the walk without throwing; folders found until then
  // are still queued.
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    std::string rel = fs::relative(it->path(), Resources::root(), ec).generic_string();
    if (!ec && !Resources::list(rel, ".svg").empty()) below.insert(rel);
  }
  for (const std::string& folder : below) addSpriteFolder(folder);
}

void Preloader::addSound(const std::string& path) { queue(kSound, path); }

bool Preloader::busy() const { return !sprites_.empty() || !templates_.empty() || !sounds_.empty(); }

float Preloader::progress() const {
  if (!busy() || unitsQueued_ <= 0) return 1;
  return static_cast<float>(unitsDone_) / static_cast<float>(unitsQueued_);
}

double Preloader::busySeconds() const { return busy() ? msSince(batchStart_) / 1000.0 : 0; }

bool Preloader::run(double budgetMs) {
  auto t0 = std::chrono::steady_clock::now();
  while (busy()) {
    if (!sprites_.empty()) {
      Job& job = *sprites_.front();
      if (!job.load->done()) {
        job.load->step();
      } else if (!job.uploaded) {
        // Set even when uploading is off, since this flag also completes the folder's last unit
        // and lets it leave the queue. A folder with 3 load units takes 4 in all.
        job.uploaded = true;
        if (upload_)
          for (Texture* page : spriteFolderPages(job.path)) page->sdl();
      }
      int now = job.load->unitsDone() + (job.uploaded ? 1 : 0);
      unitsDone_ += now - job.done;
      job.done = now;
      if (job.uploaded) {
        ++folders_;
        sprites_.pop_front();
      }
    } else if (!templates_.empty()) {
      // A template that does not load still uses up its unit, so progress reaches the end, but it
      // is left out of the logged count.
      if (Template::load(templates_.front()->path)) ++templatesLoaded_;
      templates_.pop_front();
      ++unitsDone_;
    } else {
      // Without an audio device the sound is dropped from the queue and its unit counted as done.
      if (AudioDevice* device = AudioDevice::current()) {
        device->loadClip(sounds_.front()->path);
        ++soundsLoaded_;
      }
      sounds_.pop_front();
      ++unitsDone_;
    }
    const double spent = msSince(t0);
    if (!busy()) {
      // The closing slice is added before finishBatch() logs the total; slices that end with work
      // left are added after the loop, so none counts twice.
      workMs_ += spent;
      finishBatch();
    }
    // Tested after the work, so a budget of 0 still completes one step, and a long step can
    // overrun the budget.
    if (spent >= budgetMs) break;
  }
  if (busy()) workMs_ += msSince(t0);
  return !busy();
}

void Preloader::finishBatch() {
  const SpriteLoadStats& stats = spriteLoadStats();
  logInfo("preloaded %d sprite folders, %d templates and %d sounds in %.0f ms (%.0f ms after they were queued); "
          "sprite folders read from the cache so far: %d, SVGs rasterised: %d",
          folders_, templatesLoaded_, soundsLoaded_, workMs_, msSince(batchStart_), stats.foldersFromCache,
          stats.svgsRasterised);
  setLateLoadWatch(true);
}

}  // namespace engine
