/*
 * Exercises the settings store and the data folder beneath it against real files in a fresh
 * temporary directory per test. Values set on a store live in memory until flush() or a timed
 * update() writes settings.json through the folder, so most tests check the result with a second
 * store or by reading the raw bytes. Files are also planted directly, to show what loading does
 * with damaged, oversized or partly readable content. Log lines are captured, because how many
 * appear is part of the expected behaviour. The last tests cover file names, the lock between
 * processes and the choice of root directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::SettingsStore;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kestrune-storage-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and root may be
    // taken from tmpl only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    folder.emplace(root / "data");  // not created yet: the folder makes it on demand
    // The sink captures this fixture, so TearDown() has to remove it before logs is destroyed.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink({});
    std::error_code ec;
    // Gives the owner full rights back so that remove_all can empty the folder. The error code
    // keeps both calls from throwing, for example when a test never created the folder.
    fs::permissions(root / "data", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }

  // Plants bytes without going through DataFolder, so the file can be something the store itself
  // would not write.
  void writeRaw(const std::string& name, const std::string& bytes) {
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / name, std::ios::binary) << bytes;
  }
  std::string readRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Directory iteration has no defined order, hence the sort. Hidden files are listed too, and the
  // call throws if the data folder does not exist.
  std::vector<std::string> filesInFolder() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root / "data")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root;
  std::optional<DataFolder> folder;
  std::vector<std::string> logs;
};

TEST_F(StorageTest, SettingsRoundTripKeepsTypesAndExactValues) {
  // Covers the float limits, a denormal, negative zero, and infinity and NaN, for which JSON has
  // no number notation.
  const std::vector<float> floats = {0.1f,     1.1f,  -2.5e-7f, 3.4028235e38f, -3.4028235e38f,
                                     1e-45f,   -0.0f, 16777216.0f,
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<std::int32_t> ints = {0, -1, 7, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  {
    SettingsStore store(*folder);
    // Loading succeeds when there is no file yet; a first run is not an error.
    ASSERT_TRUE(store.load());
    for (size_t i = 0; i < floats.size(); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
    store.setFloat("whole", 3.0f);  // must come back as a float, not an int
    // Quotes need escaping in JSON, and the last two bytes are one UTF-8 character that must
    // survive unchanged.
    store.setString("name", "Ann \"the\" Bold \xC3\xA9");
    ASSERT_TRUE(store.flush());
  }
  // The file is plain JSON a person can read.
  EXPECT_TRUE(nlohmann::json::parse(readRaw(folder->path("settings.json"))).is_object());

  SettingsStore again(*folder);
  ASSERT_TRUE(again.load());
  for (size_t i = 0; i < floats.size(); ++i) {
    const auto& v = again.values().at("f" + std::to_string(i));
    ASSERT_TRUE(std::holds_alternative<float>(v)) << i;
    // Compares bit patterns, because NaN is unequal to itself and -0.0 equals 0.0, so == would
    // fail on one and miss a lost sign on the other.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(v)), std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << floats[i];
  }
  for (size_t i = 0; i < ints.size(); ++i) {
    const auto& v = again.values().at("i" + std::to_string(i));
    ASSERT_TRUE(std::holds_alternative<std::int32_t>(v)) << i;
    EXPECT_EQ(std::get<std::int32_t>(v), ints[i]);
  }
  EXPECT_TRUE(std::holds_alternative<float>(again.values().at("whole")));
  EXPECT_EQ(again.getString("name"), "Ann \"the\" Bold \xC3\xA9");
  EXPECT_TRUE(logs.empty());
}

TEST_F(StorageTest, ReadsOfMissingAndOtherTypedKeys) {
  // Without a folder the store works purely on its in-memory values.
  SettingsStore store;  // memory only
  store.setInt("count", 4);
  store.setFloat("up", 2.9f);
  store.setFloat("down", -2.9f);
  store.setFloat("huge", 1e20f);
  store.setString("text", "12");

  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getFloat("missing"), 0.0f);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_FALSE(store.hasKey("missing"));

  EXPECT_EQ(store.getFloat("count"), 4.0f);
  EXPECT_EQ(store.getInt("up"), 2);
  // Conversion truncates towards zero; rounding down would give -3.
  EXPECT_EQ(store.getInt("down"), -2);
  // 1e20 does not fit an int32 and a plain cast would be undefined behaviour, so the result is
  // held at the maximum.
  EXPECT_EQ(store.getInt("huge"), std::numeric_limits<std::int32_t>::max());
  // Numbers convert between each other, but text is not parsed: "12" reads as the default 0, and
  // an int read as a string gives an empty one.
  EXPECT_EQ(store.getInt("text"), 0);
  EXPECT_EQ(store.getString("count"), "");

  store.deleteKey("count");
  EXPECT_FALSE(store.hasKey("count"));
  EXPECT_EQ(store.getInt("count"), 0);
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("text"));
}

TEST_F(StorageTest, UnusableFileIsSetAsideAndStoreStartsEmpty) {
  // An unclosed object, an empty file, valid JSON that is not an object (twice), and bytes that
  // are not UTF-8.
  for (std::string bytes : {"{\"a\": {\"i\": 1}", "", "[1, 2]", "42", "\xff\xfe garbage"}) {
    SCOPED_TRACE("file: " + bytes);
    // Each round starts without a folder; otherwise copies set aside earlier would break the file
    // counts below.
    fs::remove_all(root / "data");
    logs.clear();
    writeRaw("settings.json", bytes);

    SettingsStore store(*folder);
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.values().empty());

    auto names = filesInFolder();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 tests for a prefix; what follows the prefix is left open.
    EXPECT_EQ(names[0].rfind("settings.json.corrupt-", 0), 0u) << names[0];
    // The damaged content is moved aside byte for byte, so nothing the user had is lost.
    EXPECT_EQ(readRaw(root / "data" / names[0]), bytes);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(names[0]), std::string::npos) << logs[0];

    // The next save starts a fresh file and keeps the set-aside copy.
    store.setInt("a", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(filesInFolder().size(), 2u);
  }
}

TEST_F(StorageTest, PlainEntriesAreReadAndUnreadableOnesAreKeptThroughSaves) {
  // Each entry is valid JSON that fits no setting: a fractional int, a string marked as float,
  // 4294967296 beyond int32, two type marks at once, a list, a null, and two values beyond float
  // range.
  const nlohmann::json unreadable = nlohmann::json::parse(
      R"({"half": {"i": 1.5}, "word": {"f": "x"}, "big": {"i": 4294967296}, "two": {"i": 1, "f": 2},)"
      R"( "list": [1, {"a": 2}], "none": null, "far": 1e300, "farF": {"f": -1e300}})");
  nlohmann::json file = nlohmann::json::parse(
      R"({"zeta": {"s": "ok"}, "plain": 7, "frac": 0.5, "flag": true, "text": "hi", "whole": {"i": 2.0},)"
      R"( "alpha": {"i": 3}})");
  file.update(unreadable);
  writeRaw("settings.json", file.dump());
  SettingsStore store(*folder);
  // Entries that cannot be read do not fail the load, unlike a file that is unusable as a whole.
  EXPECT_TRUE(store.load());
  EXPECT_EQ(store.getInt("plain"), 7);
  // Untagged values get their type from the JSON: 0.5 becomes a float, true the int 1. A tagged
  // int written as 2.0 is accepted because it is whole.
  EXPECT_TRUE(std::holds_alternative<float>(store.values().at("frac")));
  EXPECT_FLOAT_EQ(store.getFloat("frac"), 0.5f);
  EXPECT_EQ(store.getInt("flag"), 1);
  EXPECT_EQ(store.getString("text"), "hi");
  EXPECT_EQ(store.getInt("whole"), 2);
  EXPECT_EQ(store.getString("zeta"), "ok");
  for (const auto& [key, value] : unreadable.items()) {
    // A kept entry counts as present although reading it gives the default.
    EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt(key), 0) << key;
  }
  EXPECT_EQ(logs.size(), unreadable.size());  // one per kept entry

  // Saves keep every entry: unreadable ones exactly as they were.
  store.setInt("new", 1);
  ASSERT_TRUE(store.flush());
  auto saved = nlohmann::json::parse(readRaw(folder->path("settings.json")));
  // 7 readable and 8 unreadable entries make 15, and "new" is the sixteenth.
  EXPECT_EQ(saved.size(), file.size() + 1);
  for (const auto& [key, value] : unreadable.items()) EXPECT_EQ(saved[key], value) << key;

  // Setting or deleting such a key replaces it like any other.
  store.setInt("half", 4);
  store.deleteKey("word");
  ASSERT_TRUE(store.flush());
  SettingsStore again(*folder);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getInt("half"), 4);
  EXPECT_FALSE(again.hasKey("word"));
  EXPECT_EQ(again.getInt("alpha"), 3);
  // "half" was replaced and "word" deleted, so 6 of the 8 are still carried along.
  EXPECT_EQ(again.unreadEntries().size(), unreadable.size() - 2);
}

TEST_F(StorageTest, HugeOrDeepSettingsFilesAreSetAsideWithOneShortLine) {
  // Both texts are well-formed JSON. This one is only about 200 KB but nests 100000 levels, which
  // could exhaust the stack of a recursive reader; the next holds a 2 MiB string.
  std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string huge = "{\"a\": {\"s\": \"" + std::string(2u << 20, 'x') + "\"}}";
  for (const std::string* bytes : {&deep, &huge}) {
    fs::remove_all(root / "data");
    logs.clear();
    writeRaw("settings.json", *bytes);
    SettingsStore store(*folder);
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(logs.size(), 1u);
    // The message must not quote the file's content, which would put megabytes in the log.
    EXPECT_LT(logs[0].size(), 300u);
    auto names = filesInFolder();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readRaw(root / "data" / names[0]).size(), bytes->size());
  }
}

TEST_F(StorageTest, ChangesAreSavedWithinASecondAndFlushSavesAtOnce) {
  // Reads through a separate store, so the answer comes from the file and not from the writer's
  // memory. Before any save it gives 0.
  auto onDisk = [&](const char* key) {
    SettingsStore reader(*folder);
    reader.load();
    return reader.getInt(key);
  };
  SettingsStore store(*folder);
  store.load();
  // Tells the store the current time; the change that follows is made at 10.0.
  store.update(10.0);
  store.setInt("coins", 5);
  store.update(10.3);
  // One second after the change the save must have happened, whether in this update or the one
  // before.
  store.update(11.0);
  EXPECT_EQ(onDisk("coins"), 5);
  EXPECT_FALSE(store.hasUnsavedChanges());

  store.setInt("coins", 6);
  // No update() comes in between, so only flush() can have written the 6.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(onDisk("coins"), 6);
}

TEST_F(StorageTest, FailedSaveKeepsChangesAndRetries) {
  SettingsStore store(*folder);
  store.load();
  store.setRetryDelay(5.0);
  store.update(0.0);
  // A file cannot be renamed over a directory, so the final step of the save fails while the
  // folder itself stays writable.
  fs::create_directories(root / "data" / "settings.json");  // the rename cannot replace it

  store.setInt("coins", 9);
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.hasUnsavedChanges());
  EXPECT_EQ(store.getInt("coins"), 9);
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_TRUE(fs::is_directory(root / "data" / "settings.json"));
  // The temporary file written before the failed rename has been removed again.
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"}) << "temporary left behind";

  fs::remove(root / "data" / "settings.json");
  // The failure happened at time 0 with a delay of 5 s, so 6.0 is late enough for update() to
  // retry without another set or flush.
  store.update(6.0);
  EXPECT_FALSE(store.hasUnsavedChanges());
  SettingsStore reader(*folder);
  reader.load();
  EXPECT_EQ(reader.getInt("coins"), 9);
}

TEST_F(StorageTest, AtomicWriteFailsCleanlyWhereTheFolderCannotBeCreated) {
  // A regular file stands where the folder's parent should be: no permission bit is
  // involved, so this holds when run as root too.
  writeRaw("blocker", "old");
  DataFolder below(root / "data" / "blocker" / "kestrune");
  EXPECT_FALSE(below.writeTextAtomic("map1.json", "new"));
  EXPECT_EQ(logs.size(), 1u);
  // The file in the way is neither replaced nor changed by the attempt.
  EXPECT_EQ(readRaw(root / "data" / "blocker"), "old");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"blocker"});
  std::string text;
  EXPECT_FALSE(below.readText("map1.json", text));
}

TEST_F(StorageTest, FileNamesMustStayInsideTheFolder) {
  // A name must be one plain path component. Backslashes are refused as well, although on POSIX
  // they are ordinary characters.
  for (const char* bad : {"", ".", "..", "../x.json", "/etc/passwd", "a/b.json", "a\\b.json",
                          "..\\up.json"}) {
    SCOPED_TRACE(std::string("name: ") + bad);
    logs.clear();
    std::string text;
    EXPECT_TRUE(folder->path(bad).empty());
    EXPECT_FALSE(folder->writeTextAtomic(bad, "x"));
    EXPECT_FALSE(folder->readText(bad, text));
    EXPECT_FALSE(folder->exists(bad));
    // path(), writeTextAtomic(), readText() and exists() each refuse the name and log one line of
    // their own.
    EXPECT_EQ(logs.size(), 4u);  // one per call
  }
  // This is where "../x.json" would have landed, one level above the data folder.
  EXPECT_FALSE(fs::exists(root / "x.json"));

  // Dots are refused only when they are the whole name or part of a path: a leading dot or ".."
  // inside a name is fine.
  for (const char* good : {"map3.json", "settings.json", ".hidden", "a..b"}) {
    SCOPED_TRACE(good);
    ASSERT_TRUE(folder->writeTextAtomic(good, "body"));
    std::string text;
    EXPECT_TRUE(folder->readText(good, text));
    EXPECT_EQ(text, "body");
    EXPECT_TRUE(fs::exists(root / "data" / good));
  }
}

TEST_F(StorageTest, SecondProcessOnTheFolderIsReadOnlyAndLeavesTheOwnersFiles) {
  writeRaw(".settings.json.tmp", "half a file");
  writeRaw(".map5.json.tmp", "half a map");
  writeRaw("keep.tmp", "not ours");
  // The lock comes before the clean-up, since a temporary in a folder held by another process
  // could be a save in progress.
  ASSERT_TRUE(folder->lock());
  // Only names of the form ".name.tmp" count as leftovers; "keep.tmp" has no leading dot and
  // stays.
  EXPECT_EQ(folder->removeStaleTemporaries(), 2);
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{".lock", "keep.tmp"}));
  SettingsStore owner(*folder);
  owner.setInt("volume", 1);
  ASSERT_TRUE(owner.flush());

  // Another process on the same folder: read-only, says so once, writes nothing.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::string> lines;
    // Replaces the sink inherited from the parent, so that lines holds only what the child logs.
    engine::setLogSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    DataFolder second(root / "data");
    bool locked = second.lock();
    SettingsStore store(second);
    bool loaded = store.load();
    store.setInt("volume", 2);
    // In read-only mode the store keeps 2 in memory and flush() still reports success, whereas a
    // direct write through the folder returns false.
    bool flushed = store.flush();
    bool wrote = second.writeTextAtomic("map1.json", "{}");
    // A failed expectation in the child would not reach the parent's test result, so all checks
    // are folded into the exit code.
    int code = (!locked && second.readOnly() && loaded && flushed && !wrote && store.getInt("volume") == 2 &&
                lines.size() == 1 && lines[0].find("another running copy") != std::string::npos)
                   ? 0
                   : 1;
    // Ends the child on the spot. Returning would run TearDown(), deleting the folder the parent
    // is still using, and then continue with the test run.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Separates a child that crashed from one that exited with a failing code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  SettingsStore reader(*folder);
  ASSERT_TRUE(reader.load());
  // The owner's value is still on disk, so the child's 2 never left its memory.
  EXPECT_EQ(reader.getInt("volume"), 1);
  EXPECT_FALSE(fs::exists(root / "data" / "map1.json"));
  EXPECT_FALSE(folder->readOnly());
}

TEST_F(StorageTest, RootComesFromOverrideThenXdgThenHome) {
  // Copies the value, since setenv may invalidate the pointer getenv returned, and keeps "unset"
  // apart from "set but empty".
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/h", 1);
  // An explicit path wins and is used as it stands; the application subfolder is added only to the
  // paths taken from the environment.
  EXPECT_EQ(DataFolder("/explicit").root(), fs::path("/explicit"));
  EXPECT_EQ(DataFolder().root(), fs::path("/x/data/kestrune"));
  setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
  EXPECT_EQ(DataFolder().root(), fs::path("/h/.local/share/kestrune"));

  // The environment belongs to the whole process, so later tests would otherwise see the made-up
  // paths. The checks above are EXPECTs, so a failure still reaches this point.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
