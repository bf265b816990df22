#pragma once
// The loaders that read outside input, as fuzz targets: each takes any bytes, must not
// crash, hang or trip a sanitizer, and checks its round trip where one exists. A broken
// property aborts (the fuzzer then keeps the input as a crash).
//
// Run by the fuzzers (`make fuzz`, libFuzzer) and, over the seed corpora and every saved
// crash (tests/fuzz/regressions/<target>/), by the game tests.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;                     // "map", "settings", "scenario", "template"
  void (*run)(std::string_view bytes);  // one input
  std::vector<std::string> seedDirs;    // shipped files used as seeds (relative to the source root)
};

const std::vector<Target>& targets();
const Target* findTarget(std::string_view name);

// Once per process, before the first input: quiet logs, a data folder of its own.
void setUp();

}  // namespace fuzz
