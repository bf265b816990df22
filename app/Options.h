#pragma once
// The program's command line.
#include <string>

#include "engine/app/Engine.h"

namespace app {

struct Options {
  engine::EngineOptions engine;
  std::string scenario;  // --scenario FILE
  std::string outDir;    // --out DIR
  std::string scene;     // --scene NAME
  std::string replay;    // --replay FILE (the recording to play; --record FILE sets engine.recordFile)
  bool help = false;
};

// False with `error` set for an unknown or malformed option.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
