// Recordings on disk: what is written reads back the same, and a bad file is refused
// whole with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/replay/InputTape.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct InputTapeFile : ::testing::Test {
  // The process id in the name keeps test processes running at the same time from removing each
  // other's files in TearDown.
  fs::path dir = fs::temp_directory_path() / ("kestrune-tape-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the returned path is opened for loading.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
};

TEST_F(InputTapeFile, WhatIsSavedLoadsBackTheSame) {
  InputTape t;
  t.seed = 12;
  t.contentHash = "0123456789abcdef";
  t.screenW = 1280, t.screenH = 720, t.windowW = 2560, t.windowH = 1440;
  t.hasSettings = true;
  t.settings = R"({"map_Select": {"i": 11}})";
  // These are compared with == after loading, so the saved text must carry enough digits to bring
  // back 1.0 / 60, which has no finite decimal form.
  t.frames = {1.0 / 60, 0.02, 0.5};
  // The first number is the event's frame index and must not decrease. With three frames, the
  // Pause at index 3 equals the frame count and still has to load; an index of 5 with one frame is
  // refused in the test below.
  t.events = {{0, TapeEvent::Kind::TouchBegin, 0, 0, 0, 0, 10.5f, 20.25f, 7},
              {1, TapeEvent::Kind::Sdl, SDL_KEYDOWN, SDLK_SPACE, 0, 0, 0, 0, 0},
              {2, TapeEvent::Kind::Sdl, SDL_FINGERMOTION, 3, 9, 1, 0.25f, 0.75f, 0},
              {3, TapeEvent::Kind::Pause}};
  std::string error;
  const std::string path = (dir / "t.json").string();
  ASSERT_TRUE(t.save(path, error)) << error;
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  InputTape back;
  ASSERT_TRUE(InputTape::load(path, back, error)) << error;
  EXPECT_EQ(back.seed, 12u);
  EXPECT_EQ(back.contentHash, t.contentHash);
  EXPECT_EQ(back.windowW, 2560);
  EXPECT_EQ(back.settings, t.settings);
  EXPECT_EQ(back.frames, t.frames);
  ASSERT_EQ(back.events.size(), 4u);
  EXPECT_EQ(back.events[0].touchId, 7);
  EXPECT_EQ(back.events[0].y, 20.25f);
  EXPECT_EQ(back.events[1].a, SDLK_SPACE);
  EXPECT_EQ(back.events[2].flag, 1);
  EXPECT_EQ(back.events[3].kind, TapeEvent::Kind::Pause);
}

TEST_F(InputTapeFile, BadFilesAreRefusedWhole) {
  // Leaves the object open after valid fields, so a case that appends its frames and events is
  // wrong in one place only. The screen case spells out its own header because the size is fixed
  // here.
  const std::string head = R"({"version": 1, "seed": 1, "contentHash": "x", "screen": [1280, 720], "window": [1280, 720], )";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"not json", "{"},
      {"other version", R"({"version": 2})"},
      {"negative frame", head + R"("frames": [-1], "events": []})"},
      {"infinite frame", head + R"("frames": [1e999], "events": []})"},
      {"event after the end", head + R"("frames": [0.02], "events": [[5, "pause"]]})"},
      {"events out of order", head + R"("frames": [0.02, 0.02], "events": [[1, "pause"], [0, "resume"]]})"},
      {"unknown kind", head + R"("frames": [0.02], "events": [[0, "jump"]]})"},
      {"short touch", head + R"("frames": [0.02], "events": [[0, "touchBegin", 1]]})"},
      {"huge screen", R"({"version": 1, "seed": 1, "contentHash": "x", "screen": [99999, 720], "window": [1, 1], "frames": [], "events": []})"},
  };
  for (const auto& c : cases) {
    InputTape t;
    // A marker the files never contain: those built on head carry seed 1, so a load that filled
    // the tape before failing would show up as 1 instead of 99.
    t.seed = 99;
    std::string error;
    EXPECT_FALSE(InputTape::load(write("bad.json", c.text), t, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(t.seed, 99u) << c.name << ": nothing half-read";
  }
  std::string error;
  InputTape t;
  EXPECT_FALSE(InputTape::load((dir / "missing.json").string(), t, error));
}

TEST(InputTapeRecording, InputRecordsAndReplaysTheSameTable) {
  InputTape tape;
  Input recorded;
  recorded.setScreenSize(800, 600);
  // The tape must be attached before the first input, since both the injected touch and the SDL
  // key are expected on it.
  recorded.setTape(&tape);
  recorded.injectTouchBegin(1, {100, 200});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_PERIOD;
  recorded.handleEvent(key);
  recorded.beginFrame();
  ASSERT_EQ(tape.events.size(), 2u);

  // This one gets no tape, so replaying cannot append to the events being iterated. As in the
  // recording, the events go in before beginFrame, and the touch and key press are read after it.
  Input replayed;
  replayed.setScreenSize(800, 600);
  for (const TapeEvent& e : tape.events) replayed.replay(e);
  replayed.beginFrame();
  ASSERT_EQ(replayed.touchCount(), 1);
  EXPECT_EQ(replayed.touch(0).position.x, 100);
  EXPECT_TRUE(replayed.keyPressedThisFrame(SDLK_PERIOD));
}

}  // namespace
