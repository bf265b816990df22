// Every loader against the same hostile files: truncated, of the wrong types, with NaN
// and Infinity, huge numbers, deep nesting, huge sizes and names with path separators.
// Each answers with at most one short log line (exactly one where the file is refused
// or a record skipped), goes on, loses no saved data, and never reads or writes a file
// outside its folder because of a name inside the file.
#include "app/Scenario.h"
#include "engine/core/InputLimits.h"
#include "engine/core/Log.h"
#include "engine/replay/InputTape.h"
#include "game/audio/SaveManager.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

// A valid input with two holes: "@N" takes a number, "@S" a quoted name.
struct Shape {
  std::string text;
  std::string number;  // what fills the holes in the valid input
  std::string name;
  size_t maxBytes;     // the loader's size limit
};

struct Hostile {
  std::string what;
  std::string text;
  bool refused;  // must be answered with a line (else: a line at most)
  bool hugeFile = false;
};

std::string fill(const Shape& s, const std::string& number, const std::string& name) {
  std::string t = s.text;
  for (auto [hole, with] : {std::pair{"@N", &number}, std::pair{"@S", &name}})
    for (size_t at; (at = t.find(hole)) != std::string::npos;) t.replace(at, 2, *with);
  return t;
}

// The valid input first, then the hostile ones.
std::vector<Hostile> hostileInputs(const Shape& s) {
  const std::string valid = fill(s, s.number, s.name);
  std::vector<Hostile> out = {{"valid", valid, false},
                              {"truncated", valid.substr(0, valid.size() / 2), true},
                              {"empty", "", true},
                              {"a list at the top", "[" + valid + "]", true},
                              {"a name where a number goes", fill(s, "\"twelve\"", s.name), true},
                              {"a number where a name goes", fill(s, s.number, "12"), true},
                              {"NaN", fill(s, "NaN", s.name), true},
                              {"-Infinity", fill(s, "-Infinity", s.name), true},
                              {"1e400", fill(s, "1e400", s.name), true},
                              {"-1e300", fill(s, "-1e300", s.name), true},
                              {"2^64", fill(s, "18446744073709551616", s.name), true},
                              {"deep nesting", fill(s, std::string(100000, '[') + std::string(100000, ']'), s.name), true},
                              {"huge file", valid, true, true}};
  for (const char* name : {"../../outside", "/etc/passwd", "a/../../outside", "..\\\\..\\\\outside", "sub/../../../outside"})
    out.push_back({std::string("name ") + name, fill(s, s.number, std::string("\"") + name + "\""), false});
  return out;
}

// Warnings and errors logged while `f` runs.
template <class F>
std::vector<std::string> linesLoggedBy(F&& f) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) lines.push_back(line);
  });
  f();
  setLogSink({});
  return lines;
}

// At most one short line; exactly one when the input must be refused.
void expectAnswer(const Hostile& h, const std::vector<std::string>& lines) {
  if (h.what == "valid") {
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
    return;
  }
  EXPECT_LE(lines.size(), 1u) << ::testing::PrintToString(lines);
  if (h.refused) {
    EXPECT_EQ(lines.size(), 1u) << "the input was taken without a word";
  }
  for (const std::string& l : lines) EXPECT_LT(l.size(), 400u) << l;
}

// The files below `dir` with their contents.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) out[fs::relative(it->path(), dir).string()] = readFile(it->path());
  return out;
}

void writeHostile(const fs::path& file, const Hostile& h, size_t maxBytes) {
  writeFile(file, h.text);
  if (h.hugeFile) fs::resize_file(file, maxBytes + 1);  // padded with zero bytes past the text
}

// What the fixtures' temporary folder holds outside `inside`, to see that nothing was
// written or changed there.
std::map<std::string, std::string> filesOutside(const fs::path& tmp, const fs::path& inside) {
  auto all = filesIn(tmp);
  const std::string prefix = fs::relative(inside, tmp).string() + "/";
  for (auto it = all.begin(); it != all.end();) it = it->first.rfind(prefix, 0) == 0 ? all.erase(it) : std::next(it);
  return all;
}

struct BadInput : GameFixture {
  // A file beside the data and resource folders that a path in a file could reach.
  void SetUp() override {
    GameFixture::SetUp();
    writeFile(tmp / "outside.json", R"({"name": "Outside"})");
    writeFile(tmp / "outside", R"({"name": "Outside"})");
  }
};

}  // namespace

TEST_F(BadInput, UserMapFiles) {
  MapManager* map = mapManager();
  std::string rec = record("b1", "BrickWall", {3, 2});
  rec.replace(rec.find("\"BrickWall\""), 11, "@S");
  rec.replace(rec.find("\"x\":3"), 5, "\"x\":@N");
  const Shape shape{mapText({rec}), "3", "\"BrickWall\"", engine::limits::kMaxMapBytes};
  for (const Hostile& h : hostileInputs(shape)) {
    SCOPED_TRACE(h.what);
    const fs::path file = folder->path(MapManager::UserMapFileName(7));
    writeHostile(file, h, shape.maxBytes);
    const std::string bytes = readFile(file);
    const auto outside = filesOutside(tmp, folder->root());
    auto lines = linesLoggedBy([&] { map->LoadMapFromLocalLow(7); });
    if (h.what.rfind("name", 0) == 0) {
      EXPECT_EQ(lines.size(), 1u) << "a block kind that is a path";
    }
    expectAnswer(h, lines);
    for (const std::string& l : lines) EXPECT_NE(l.find("map7.json"), std::string::npos) << l;
    EXPECT_EQ(blocks(map).size(), h.what == "valid" ? 1u : 0u);
    EXPECT_EQ(readFile(file), bytes) << "the user's file is left as it was";
    EXPECT_EQ(filesOutside(tmp, folder->root()), outside);
    frame();
  }
}

TEST_F(BadInput, SettingsFiles) {
  const Shape shape{R"({"effect_Volume": {"f": @N}, @S: {"i": 1}})", "40", "\"kept\"", engine::limits::kMaxSettingsBytes};
  for (const Hostile& h : hostileInputs(shape)) {
    SCOPED_TRACE(h.what);
    fs::remove_all(folder->root());
    fs::create_directories(folder->root());
    writeHostile(folder->path("settings.json"), h, shape.maxBytes);
    const std::string bytes = readFile(folder->path("settings.json"));
    const auto outside = filesOutside(tmp, folder->root());
    SettingsStore store(*folder);
    setGameSettings(&store);
    auto lines = linesLoggedBy([&] {
      store.load();
      SaveManager::CheckStoredSettings();
      store.setInt("probe", 1);  // a change, so that the store saves its file
      store.flush();
    });
    setGameSettings(&settings);
    expectAnswer(h, lines);
    const float volume = store.getFloat(SaveManager::effect_Volume);
    EXPECT_TRUE(volume >= 0 && volume <= 100) << volume;
    // No saved data lost: the file as it was is still there, under its name or set aside.
    bool kept = false;
    for (const auto& [name, text] : filesIn(folder->root())) kept |= text == bytes;
    EXPECT_TRUE(kept || h.what == "valid" || h.what.rfind("name", 0) == 0) << "the file as it was is gone";
    if (h.what.rfind("name", 0) == 0) {
      const std::string saved = readFile(folder->path("settings.json"));
      EXPECT_NE(saved.find(h.text.substr(h.text.find("}, ") + 3, 8)), std::string::npos) << "the odd key is kept: " << saved;
    }
    EXPECT_EQ(filesOutside(tmp, folder->root()), outside);
  }
}

TEST_F(BadInput, Templates) {
  const fs::path assets = tmp / "assets";
  writeFile(assets / "Parts/Child.json", R"({"name": "Child"})");
  const Shape shape{R"({"name": "Hostile", "components": [{"type": "Body", "mass": @N}], "children": [{"template": @S}]})",
                    "2", "\"Parts/Child\"", engine::limits::kMaxTemplateBytes};
  const std::string oldRoot = Resources::root();
  Resources::setRoot(assets.string());
  for (const Hostile& h : hostileInputs(shape)) {
    SCOPED_TRACE(h.what);
    Template::clearCache();
    std::string text = h.text;
    if (h.hugeFile) text.resize(shape.maxBytes + 1, ' ');
    std::unique_ptr<Template> t;
    auto lines = linesLoggedBy([&] { t = Template::parse(text, "Blocks/Hostile"); });
    expectAnswer(h, lines);
    if (h.what.rfind("name", 0) == 0) {
      EXPECT_EQ(lines.size(), 1u) << "a template path that leaves the resource folder";
      ASSERT_TRUE(t);
      EXPECT_EQ(t->prototype()->findPath("Outside"), nullptr) << "read a file outside the resources";
      EXPECT_TRUE(t->prototype()->children().empty());
    }
    if (h.what == "valid") {
      ASSERT_TRUE(t);
      EXPECT_NE(t->prototype()->findPath("Child"), nullptr);
    }
  }
  Template::clearCache();
  Resources::setRoot(oldRoot);
}

TEST_F(BadInput, ScenarioFiles) {
  const Shape shape{R"({"seed": 1, "steps": [{"do": "wait", "seconds": @N}, {"do": "dump", "file": @S}]})", "1",
                    "\"end.json\"", engine::limits::kMaxScenarioBytes};
  for (Hostile h : hostileInputs(shape)) {
    SCOPED_TRACE(h.what);
    if (h.hugeFile) h.text.resize(shape.maxBytes + 1, ' ');
    h.refused = h.what != "valid";  // a dump outside the output folder too
    app::Scenario s;
    std::string error;
    const bool ok = s.parse(h.text, error);
    EXPECT_EQ(ok, h.what == "valid") << error;
    EXPECT_LT(error.size(), 400u) << error;
    if (!ok) {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST_F(BadInput, ReplayFiles) {
  const Shape shape{R"({"version": 1, "seed": 1, "contentHash": @S, "screen": [1280, 720], "window": [1280, 720],)"
                    R"( "frames": [@N], "events": []})",
                    "0.02", "\"abc\"", engine::limits::kMaxRecordingBytes};
  for (Hostile h : hostileInputs(shape)) {
    SCOPED_TRACE(h.what);
    // The fingerprint is only compared: any name is taken.
    if (h.what.rfind("name", 0) == 0) h.refused = false;
    const fs::path file = tmp / "tape.json";
    writeHostile(file, h, shape.maxBytes);
    InputTape tape;
    std::string error;
    const bool ok = InputTape::load(file.string(), tape, error);
    EXPECT_EQ(ok, !h.refused) << error;
    EXPECT_LT(error.size(), 400u) << error;
    if (ok) {
      ASSERT_EQ(tape.frames.size(), 1u);
      EXPECT_FLOAT_EQ(static_cast<float>(tape.frames[0]), 0.02f);
    }
  }
}
