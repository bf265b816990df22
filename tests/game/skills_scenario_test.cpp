// The scenario command "selectSkill" and the dump section "skill".
#include <unistd.h>

#include <filesystem>

#include "app/Scenario.h"
#include "scenario_stub_host.h"
#include "app/SkillScenarioCommands.h"
#include "skills_test_support.h"

using namespace skills_test;
using nlohmann::json;

namespace {

// Feeds JSON steps through the real parser and runner with a StubHost, so the commands act on the
// fixture's own scene.
struct SkillScenarioFixture : SkillsFixture {
  std::filesystem::path out;
  void SetUp() override {
    SkillsFixture::SetUp();
    // Runs again for each test in the same process, so registering twice must do no harm.
    app::registerSkillScenarioCommands();
    // The process id keeps test programs running at the same time out of each other's folder.
    out = std::filesystem::temp_directory_path() / ("kestrune-skills-" + std::to_string(::getpid()));
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports failure without throwing.
    std::filesystem::remove_all(out, ec);
    SkillsFixture::TearDown();
  }
  // Returns the runner's result, 0 for success, or -1 if the steps do not parse.
  int run(const std::string& steps) {
    app::Scenario s;
    std::string error;
    if (!s.parse("{\"steps\": " + steps + "}", error)) {
      ADD_FAILURE() << error;
      return -1;
    }
    StubHost host;
    return s.run(host, out.string());
  }
};

}  // namespace

TEST_F(SkillScenarioFixture, SkillNamesAreCheckedWhenParsing) {
  // The field is missing, is a number, or has the wrong case: the id is spelled "atomBomb".
  for (const char* text : {R"([{"do": "selectSkill"}])", R"([{"do": "selectSkill", "skill": 2}])",
                           R"([{"do": "selectSkill", "skill": "AtomBomb"}])"}) {
    app::Scenario s;
    std::string error;
    EXPECT_FALSE(s.parse(std::string("{\"steps\": ") + text + "}", error)) << text;
    EXPECT_NE(error.find("\"skill\""), std::string::npos) << error;
  }
}

TEST_F(SkillScenarioFixture, SelectsLikeTheBarAndTheDumpShowsTheSelection) {
  EXPECT_EQ(run(R"([{"do": "selectSkill", "skill": "Dragon"}])"), 1);  // no SkillManager yet
  addSkillManager();
  ClickProbe* dragon = addManager<ClickProbe>(SkillManagerCore::SkillType::click);
  EXPECT_EQ(run(R"([{"do": "selectSkill", "skill": "Dragon"}])"), 0);
  EXPECT_TRUE(dragon->isActiveAndEnabled());
  json skill = app::Scenario::dumpSections()["skill"];
  EXPECT_EQ(skill["selected"], "Dragon");
  EXPECT_EQ(skill["managerActive"], true);
  // No tag bar exists in this fixture, hence -1 and a null highlight.
  EXPECT_EQ(skill["openTag"], -1);
  EXPECT_TRUE(skill["highlight"].is_null());

  EXPECT_EQ(run(R"([{"do": "selectSkill", "skill": "Dragon"}])"), 0);  // chosen again: off
  // Fetched again, because the earlier json is a snapshot.
  skill = app::Scenario::dumpSections()["skill"];
  EXPECT_EQ(skill["selected"], "none");
  EXPECT_EQ(skill["managerActive"], false);
}
