// Every fuzz target over its seed corpus and over every input a fuzzer ever crashed
// (tests/fuzz/regressions/<target>/): none may crash or break its round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// Replays files from disk through the fuzz targets as ordinary tests. Bytes are read in binary
// mode and passed to a target's run unchanged, or cut short in the second test. Both tests call
// fuzz::setUp before the first target and reset the log sink at the end.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Returns the number of files run. A folder that cannot be opened sets ec and gives 0, which fails
// the seed check but is accepted for saved crashes.
int runDir(const fuzz::Target& t, const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().filename().string()[0] == '.') continue;
    SCOPED_TRACE(it->path().string());
    t.run(readAll(it->path()));
    ++n;
  }
  return n;
}

TEST(FuzzCorpus, EveryTargetTakesItsSeedsAndEverySavedCrash) {
  fuzz::setUp();
  const fs::path root = KESTRUNE_SOURCE_DIR;
  for (const fuzz::Target& t : fuzz::targets()) {
    int seeds = 0;
    for (const std::string& d : t.seedDirs) seeds += runDir(t, root / d);
    EXPECT_GT(seeds, 0) << t.name << ": no seeds";
    runDir(t, root / "tests/fuzz/regressions" / t.name);
  }
  engine::setLogSink({});
}

TEST(FuzzCorpus, TruncatedSeedsAreTakenToo) {
  fuzz::setUp();
  const fs::path root = KESTRUNE_SOURCE_DIR;
  for (const fuzz::Target& t : fuzz::targets()) {
    std::error_code ec;
    for (fs::directory_iterator it(root / t.seedDirs.front(), ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string text = readAll(it->path());
      // A 10-byte file is cut to 0, 3, 5 and 9 bytes. For an empty file size() - 1 wraps to a huge
      // value, and the comparison below drops every cut.
      for (size_t cut : {size_t(0), text.size() / 3, text.size() / 2, text.size() - 1})
        if (cut < text.size()) t.run(std::string_view(text).substr(0, cut));
      break;  // one file of each
    }
  }
  engine::setLogSink({});
}

}  // namespace
