/*
 * Reads the command line in one pass from left to right and fills an Options struct, stopping at
 * the first argument it cannot accept. An option with a value takes the next argument, while a
 * switch only sets its flag. The clash between replay and scenario is tested after the loop, so it
 * is found whichever comes first. On failure, fields set by earlier arguments keep their new
 * values.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace app {

const char* usage() {
  return "usage: kestrune [--headless] [--scenario FILE] [--out DIR] [--scene NAME] [--seed N] [--data-dir DIR]\n"
         "                [--size WxH] [--fullscreen] [--offline] [--ads-fail-loads] [--ads-never-ready]\n"
         "                [--record FILE] [--replay FILE]\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves the loop's own index, so the value is not read again as an option. The next argument
    // is taken whatever it looks like: "--scene --offline" sets the scene to "--offline".
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      dst = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.engine.headless = true;
    } else if (a == "--scenario") {
      if (!value(o.scenario)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--out") {
      if (!value(o.outDir)) return false;
    } else if (a == "--record") {
      if (!value(o.engine.recordFile)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.engine.dataDir)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      unsigned long long n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The end test refuses "12x", and the range test refuses 4294967296, which the cast below
      // would wrap to 0.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n > 4294967295ull) {
        error = "--seed needs a whole number in 0..4294967295";
        return false;
      }
      o.engine.seed = static_cast<uint32_t>(n);
      o.engine.seedGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      const char* b = v.data();
      const char* e = v.data() + v.size();
      auto [mid, ec1] = std::from_chars(b, e, w);
      // For "1280x720" w is 1280 and mid stands on the x; "1280" alone leaves mid at e and fails.
      bool ok = ec1 == std::errc() && mid < e && *mid == 'x';
      if (ok) {
        auto [last, ec2] = std::from_chars(mid + 1, e, h);
        ok = ec2 == std::errc() && last == e;
      }
      // A negative number parses as an int, so the lower bound is what refuses it.
      if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--size needs WxH, e.g. 1280x720";
        return false;
      }
      o.engine.width = w;
      o.engine.height = h;
    } else if (a == "--fullscreen") {
      o.engine.fullscreen = true;
    } else if (a == "--offline") {
      o.engine.offline = true;
    } else if (a == "--ads-fail-loads") {
      o.engine.ads.failLoads = true;
    } else if (a == "--ads-never-ready") {
      o.engine.ads.neverReady = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (!o.replay.empty() && !o.scenario.empty()) {
    error = "--replay plays a recording; it cannot run with --scenario";
    return false;
  }
  return true;
}

}  // namespace app
