/*
 * Checks the game's side of the host bridge: calls must arrive in order with their arguments, and
 * the game must supply the rules by which a host judges and names imported courses. The first two
 * tests use the scripted host, which records calls and holds the rules. The last hands the same
 * rules to a desktop host and imports real files into a slot, reading the result back through the
 * course model and save data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/CoreTestUtil.h"
#include "engine/host/DesktopHostBridge.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/platform/DataFolder.h"
#include "game/model/CourceData.h"
#include "game/model/ModelStorage.h"
#include "game/model/ModelTestUtil.h"
#include "game/model/SaveData.h"
#include "game/startup/Consent.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ConsentTest : public eng::test::EngineTest {
  protected:
    ConsentTest() { attach_model_storage(engine_); }
    ~ConsentTest() override { SaveData::detach(); }
};

TEST_F(ConsentTest, CallsReachTheHostWithTheirArgumentsInOrder) {
    auto& host = engine_.get<eng::ScriptedHostBridge>();
    const std::string dir = Consent::persistent_directory(engine_);
    // The path ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(dir, engine_.data_dir().string() + "/");
    Consent::consent_exec(engine_, "Script", "ConsentResult");
    Consent::course_export(engine_, dir, 5);
    Consent::course_import(engine_, "Script", "import_callback", dir, 5);
    Consent::consent_reset(engine_);
    Consent::home(engine_);
    std::vector<std::string> names;
    for (const auto& c : host.calls()) names.push_back(c.name);
    // The whole list is compared, so a missing, extra or swapped call fails. Note that home
    // arrives as "go_home".
    EXPECT_EQ(names, (std::vector<std::string>{"consent_exec", "course_export", "course_import",
                                               "consent_reset", "go_home"}));
    EXPECT_EQ(host.last("course_import")->args,
              (std::vector<std::string>{"Script", "import_callback", dir, "5"}));
}

TEST_F(ConsentTest, CourseRulesAreTheCourseModelsOwn) {
    Consent::install_course_rules(engine_);
    const auto& rules = engine_.get<eng::HostBridge>().course_rules();
    // An empty string means the course is accepted; other text is the reason for refusing it.
    EXPECT_EQ(rules.check(golden_slot3_text()), "");
    EXPECT_NE(rules.check("<CourceData><version>100</version></CourceData>"), "");
    EXPECT_NE(rules.check("not xml at all"), "");
    // One byte over the limit. Spaces are no course either, so this exact message shows that the
    // size is judged before the content.
    EXPECT_EQ(rules.check(std::string(CourceData::kMaxDocumentBytes + 1, ' ')),
              "the file is too large");
    // Slots count from 0 and default names from 1, so slot 5 reads "Slot 6".
    EXPECT_EQ(rules.display_name(5), "Slot 6");
    SaveData::course_name_set(5, "Loop the loop");
    EXPECT_EQ(rules.display_name(5), "Loop the loop");
    // An imported file names the slot; one that gives no name leaves it unnamed.
    rules.imported(5, "Ramp.xml");
    EXPECT_EQ(rules.display_name(5), "Ramp");
    rules.imported(5, "..xml");
    EXPECT_EQ(rules.display_name(5), "Slot 6");
}

// The desktop host with the game's rules: what it lets into the exchange slot, the game
// can load; what it refuses leaves the slot alone.
TEST_F(ConsentTest, DesktopImportLetsInOnlyLoadableCourses) {
    eng::DesktopHostBridge desktop(engine_.messages(), engine_.log(), dir_.path() / "exchange");
    fs::create_directories(dir_.path() / "exchange");
    const fs::path good = dir_.path() / "exchange" / "good.xml";
    const fs::path bad = dir_.path() / "exchange" / "bad.xml";
    // The temporary streams close at the end of their statements, so both files are complete
    // before the import. Binary mode keeps the bytes as they are for the comparison below.
    std::ofstream(good, std::ios::binary) << golden_slot3_text();
    std::ofstream(bad, std::ios::binary) << golden_slot3_text().substr(0, 200);

    auto& scripted = engine_.get<eng::ScriptedHostBridge>();
    Consent::install_course_rules(engine_);
    // The rules were installed in the engine's own bridge; this desktop host stands outside the
    // engine and must be given them.
    desktop.set_course_rules(scripted.course_rules());

    // The bad file is tried twice: here on an empty slot, which must stay empty, and later on a
    // filled one, which must keep its course and name.
    EXPECT_FALSE(desktop.import_file(bad, engine_.data_dir(), 5).ok);
    EXPECT_FALSE(CourceData::load(5));
    EXPECT_EQ(SaveData::course_name_get(5), "Slot 6");
    auto out = desktop.import_file(good, engine_.data_dir(), 5);
    EXPECT_TRUE(out.ok) << out.notice;
    EXPECT_TRUE(CourceData::load(5));
    EXPECT_EQ(SaveData::course_name_get(5), "good");
    EXPECT_FALSE(desktop.import_file(bad, engine_.data_dir(), 5).ok);
    EXPECT_EQ(SaveData::course_name_get(5), "good") << "a refused file names nothing";
    std::string stored;
    EXPECT_TRUE(eng::read_file(CourceData::slot_path(5), stored));
    EXPECT_EQ(stored, golden_slot3_text()) << "byte for byte";
}

}  // namespace
}  // namespace game
