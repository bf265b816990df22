#pragma once
// A scenario host that does nothing: for tests of single scenario commands and dump
// sections, which act on the game directly.
#include <string>
#include <vector>

#include "app/ScenarioHost.h"

struct StubHost : app::ScenarioHost {
  void frame() override {}
  double frameSeconds() const override { return 1.0 / 60; }
  void touchBegin(engine::Vec2) override {}
  void touchMove(engine::Vec2) override {}
  void touchEnd(engine::Vec2) override {}
  void pinch(engine::Vec2, float, int) override {}
  engine::Vec2 worldToScreen(engine::Vec2 w) override { return w; }
  bool uiControlCenter(const std::string&, engine::Vec2&) override { return false; }
  bool screenshot(const std::string&, int, int) override { return false; }
  nlohmann::json dump() override { return nlohmann::json::object(); }
  bool key(const std::string&) override { return false; }
  void stepTimings(std::vector<double>& a, std::vector<double>& b) override {
    a.clear();
    b.clear();
  }
};
