#pragma once
// Preloading: what the game needs during play, loaded while a start screen shows, so that
// nothing is loaded inside a frame the player sees.
//
// The game queues resources: templates, sprite folders and sounds, one by one or every
// one below a folder. The engine runs the queue from its frame loop in slices (a few
// milliseconds a frame with a window, so that it stays responsive; all at once without
// one): sprite folders first, so that the templates showing them find them loaded, then
// templates, then sounds. With a window the atlas pages also go to the renderer. When the
// queue has drained, the late-load watch goes on (LoadWatch.h): a resource that loads
// for the first time after that is logged.
//
//   engine::Preloader* p = engine::Preloader::current();
//   p->addSpriteFolders("Texture");
//   p->addTemplate("Effects/AtomBombEffect");
//   ... later, every frame: if (p->busy()) show(p->progress());
#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <string>

namespace engine {

class SpriteFolderLoad;

class Preloader {
 public:
  // Work per frame with a window.
  static constexpr double kFrameBudgetMs = 12;

  Preloader();
  ~Preloader();
  Preloader(const Preloader&) = delete;
  Preloader& operator=(const Preloader&) = delete;
  // The last one constructed that still exists; nullptr without one.
  static Preloader* current();

  // Each resource is queued once; a missing one is skipped when its turn comes.
  void addTemplate(const std::string& path);
  // Every template (".json") directly inside `folder`.
  void addTemplates(const std::string& folder);
  void addSpriteFolder(const std::string& folder);
  // `root` and every folder below it that holds SVG sprites.
  void addSpriteFolders(const std::string& root);
  void addSound(const std::string& path);
  // Loaded atlases are also uploaded to the current renderer.
  void setUploadTextures(bool on) { upload_ = on; }

  // Works until `budgetMs` of real time is used, at least one unit of work; true when
  // nothing is left.
  bool run(double budgetMs);
  bool busy() const;
  // Share of the work queued so far that is done: 0 ... 1 (1 when idle).
  float progress() const;
  // Real time since the current batch of work was queued (0 when idle).
  double busySeconds() const;

 private:
  struct Job;
  bool queue(int kind, const std::string& path);
  void finishBatch();

  std::deque<std::unique_ptr<Job>> sprites_, templates_, sounds_;
  std::set<std::string> queued_;
  bool upload_ = false;
  int unitsQueued_ = 0, unitsDone_ = 0;
  std::chrono::steady_clock::time_point batchStart_;
  // Figures of the batch for its closing log line.
  int folders_ = 0, templatesLoaded_ = 0, soundsLoaded_ = 0;
  double workMs_ = 0;
  Preloader* previous_ = nullptr;
};

}  // namespace engine
