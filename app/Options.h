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
  bool help = false;
};

// False with `error` set for an unknown or malformed option.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace app
