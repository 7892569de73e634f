#include "game/startup/Consent.h"

#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/CourseName.h"
#include "game/model/SaveData.h"

namespace game {

void Consent::consent_exec(eng::Engine& engine, const std::string& node,
                           const std::string& method) {
    engine.get<eng::HostBridge>().consent_exec(node, method);
}

void Consent::consent_reset(eng::Engine& engine) {
    engine.get<eng::HostBridge>().consent_reset();
}

void Consent::course_export(eng::Engine& engine, const std::string& directory, std::int32_t slot) {
    install_course_rules(engine);
    engine.get<eng::HostBridge>().course_export(directory, slot);
}

void Consent::course_import(eng::Engine& engine, const std::string& node, const std::string& method,
                            const std::string& directory, std::int32_t slot) {
    install_course_rules(engine);
    engine.get<eng::HostBridge>().course_import(node, method, directory, slot);
}

void Consent::home(eng::Engine& engine) {
    engine.get<eng::HostBridge>().go_home();
}

std::string Consent::persistent_directory(const eng::Engine& engine) {
    return engine.data_dir().string() + "/";
}

void Consent::install_course_rules(eng::Engine& engine) {
    eng::CourseFileRules rules;
    rules.display_name = [](int slot) { return SaveData::course_name_get(slot); };
    rules.check = [](std::string_view document) -> std::string {
        if (document.size() > CourceData::kMaxDocumentBytes) return "the file is too large";
        return check_course_document(document);
    };
    // An imported course goes by its file's name, so that it is exported under that name
    // again; a file that gives none leaves the slot unnamed rather than under the name of
    // the course it replaced.
    rules.imported = [](int slot, const std::string& file_name) {
        SaveData::course_name_set(slot, course_name_from_file(file_name));
    };
    engine.get<eng::HostBridge>().set_course_rules(std::move(rules));
}

}  // namespace game
