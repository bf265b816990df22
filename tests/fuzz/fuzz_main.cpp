// One libFuzzer binary per target: KESTRUNE_FUZZ_TARGET names it ("map", ...).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTargets.h"

// Setup and target lookup run once, on the first input; an unknown target name aborts. The target
// gets a view of the fuzzer's bytes, valid only during the call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Target* target = [] {
    fuzz::setUp();
    const fuzz::Target* t = fuzz::findTarget(KESTRUNE_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no fuzz target %s\n", KESTRUNE_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  target->run({reinterpret_cast<const char*>(data), size});
  return 0;
}
