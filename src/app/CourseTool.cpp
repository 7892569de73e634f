/*
 * Reads a course into command, rail and camera lists, then prints it or writes it as a slot's
 * document. Scripts, from a file or built in, are parsed and cost-checked in read_script; slot
 * documents go through the game's own checked reader, and read_course picks between the two. An
 * unusable course travels as an Unusable exception, which guarded turns into an error line and
 * status 1, and load_course into a std::runtime_error for callers elsewhere. The command-line
 * callbacks share one options object and leave their result in the caller's status.
 */
#include "app/CourseTool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/AssembledShow.h"
#include "app/OptionChecks.h"
#include "engine/math/NumberText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TextResources.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/CourseLists.h"
#include "game/model/CourseScript.h"
#include "game/model/SlotWrite.h"

namespace app {

namespace {

// Both the option check and course_convert use these bounds, but the error text and the option's
// help spell the numbers out, so a change here has to be made there too.
constexpr int kFirstSlot = 0;
constexpr int kLastSlot = 5;  // the exchange slot

// Read_course fills this by position from a loaded document's lists, so the order of the members
// matters.
struct Course {
    game::RailCommandList commands;
    game::RailVertexLists rails;
    game::RailCameraList cameras;
};

// A course the tool cannot use; the text is the one line it prints.
struct Unusable {
    // Holds no prefix and no line end, because guarded adds both.
    std::string why;
};

std::string number(float v) {
    return eng::format_round_trip(v);
}

std::string vec_text(eng::Vec3 v) {
    return number(v.x) + "," + number(v.y) + "," + number(v.z);
}

// A null array prints "none" while one that exists but is empty prints "[]", so the two stay
// distinguishable in the output.
std::string floats(const game::FloatArray& values) {
    if (!values) return "none";
    std::string s = "[";
    for (size_t i = 0; i < values->size(); ++i) s += (i ? "," : "") + number((*values)[i]);
    return s + "]";
}

// Gets the script text, parses it and checks its cost, throwing Unusable with the source's name in
// front at each step that refuses it. For a file, `script` is just a view into `text`, which is
// why `text` is declared outside the branch: it has to live until the parse is over.
Course read_script(const CourseSource& source, const eng::TextResources& resources) {
    Course c;
    std::string text;
    std::string_view script;
    if (source.kind == CourseSource::Kind::Builtin) {
        const std::vector<std::string> names = builtin_course_names(resources);
        // The name is looked up before the resource is fetched, so a misspelt one gets an answer
        // that lists the names that would work.
        if (std::find(names.begin(), names.end(), source.name) == names.end()) {
            throw Unusable{"no built-in course named " + source.name + " (the built-in " +
                           (names.size() == 1 ? "course is " : "courses are ") +
                           word_list(names, "and") + ")"};
        }
        script = resources.get(source.name);
    } else {
        // Said as the slot documents say it ("cannot open: Is a directory").
        std::error_code ec;
        (void)std::filesystem::file_size(source.name, ec);
        // The size itself is thrown away. The call is made for its error code, which carries the
        // system's reason, whereas read_file reports no more than success or failure.
        if (ec) throw Unusable{source.name + ": cannot open: " + ec.message()};
        if (!eng::read_file(source.name, text)) throw Unusable{source.name + ": cannot read it"};
        script = text;
    }
    // A ParseError alone is translated here; other exceptions, such as running out of memory, pass
    // on to the caller.
    try {
        game::read_course_script(script, c.commands, c.rails, c.cameras);
    } catch (const eng::ParseError& e) {
        throw Unusable{source.name + ": " + e.what()};
    }
    // The check needs all three lists filled, so it follows the parse. An empty string means the
    // course passes.
    if (std::string over = game::course_cost_check(c.commands, c.rails, c.cameras); !over.empty()) {
        throw Unusable{source.name + ": " + over};
    }
    return c;
}

// Every course the tools take in passes the checks the game makes when it loads one.
Course read_course(const CourseSource& source, const eng::TextResources& resources) {
    // Script and Builtin differ just in where their text comes from, so both take the script path;
    // the rest of this function is for slot documents.
    if (source.kind != CourseSource::Kind::Document) return read_script(source, resources);
    std::string why;
    std::optional<game::LoadedCourse> loaded = game::read_checked_course(source.name, &why);
    if (!loaded) throw Unusable{source.name + ": " + why};
    return {std::move(loaded->commands), std::move(loaded->rails), std::move(loaded->cameras)};
}

// Each section starts with its count, and commands, rails and cameras are numbered from 0 as in
// their lists. The floats printed here are turned into text by number() first, so the stream's own
// precision and format flags do not affect them.
void print(const Course& c, std::ostream& out) {
    out << "commands " << c.commands.size() << "\n";
    for (size_t i = 0; i < c.commands.size(); ++i) {
        const game::RailCommand& cmd = *c.commands[i];
        out << "  " << i << " " << game::command_type_name(cmd.type) << " point "
            << vec_text(cmd.point) << " param1 " << floats(cmd.param1) << " param2 "
            << floats(cmd.param2) << "\n";
    }
    out << "rails " << c.rails.size() << "\n";
    for (size_t r = 0; r < c.rails.size(); ++r) {
        out << "  rail " << r << ": " << c.rails[r].size() << " points\n";
        for (const game::RailVertexPtr& v : c.rails[r]) out << "    " << v->Serialize() << "\n";
    }
    out << "cameras " << c.cameras.size() << "\n";
    for (size_t i = 0; i < c.cameras.size(); ++i) {
        out << "  " << i << " point " << vec_text(c.cameras[i]->point) << " rot "
            << vec_text(c.cameras[i]->rot) << "\n";
    }
}

// Runs a command body, turning every failure into one line and status 1.
template <class Fn>
int guarded(std::ostream& err, Fn&& fn) {
    // Unusable does not derive from std::exception and so needs a handler of its own. Whatever the
    // body had already written to its output stays there, so bodies do their checking before they
    // print.
    try {
        fn();
        return 0;
    } catch (const Unusable& u) {
        err << "rollway course: " << u.why << "\n";
    } catch (const std::exception& e) {
        err << "rollway course: " << tool_failure(e) << "\n";
    }
    return 1;
}

// Restores the slot folder after the tool borrowed it.
class FolderScope {
  public:
    // The slot folder is a static setting of CourceData, so the old value is copied before the
    // body replaces it. Scopes have to nest: the one made last must end first, or the wrong folder
    // is put back.
    explicit FolderScope(const std::filesystem::path& dir) : saved_(game::CourceData::folder()) {
        game::CourceData::set_folder(dir);
    }
    // Runs when an exception leaves the scope as well, so a refused conversion also gives the
    // folder back.
    ~FolderScope() { game::CourceData::set_folder(saved_); }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

  private:
    std::filesystem::path saved_;
};

}  // namespace

std::vector<std::string> builtin_course_names(const eng::TextResources& resources) {
    // Course scripts go by their file name; other assets by a path below assets/.
    std::vector<std::string> names;
    for (std::string& name : resources.names()) {
        // The slash alone decides: "map4" is kept, a name like "a/b" is not. The order of the
        // resources is preserved, and the error for an unknown name lists them in it.
        if (name.find('/') == std::string::npos) names.push_back(std::move(name));
    }
    return names;
}

std::string tool_failure(const std::exception& e) {
    // The standard text of bad_alloc tells a user little. The cast also matches types derived from
    // it, such as the one thrown for an impossible array length.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "there is not enough memory for this course";
    return e.what();
}

game::CourseLists load_course(const CourseSource& source, const eng::TextResources& resources) {
    // Unusable is private to this source, so callers elsewhere could not catch it by type.
    // Exceptions of other types leave unchanged.
    try {
        Course c = read_course(source, resources);
        return {std::move(c.commands), std::move(c.rails), std::move(c.cameras)};
    } catch (const Unusable& u) {
        throw std::runtime_error(u.why);
    }
}

int course_show(const CourseSource& source, const eng::TextResources& resources, std::ostream& out,
                std::ostream& err) {
    return guarded(err, [&] {
        // The whole course is read before the first line is printed, so an unusable one leaves
        // `out` untouched.
        const Course c = read_course(source, resources);
        print(c, out);
    });
}

int course_convert(const CourseSource& source, int slot, const std::filesystem::path& data_dir,
                   bool force, const eng::TextResources& resources, std::ostream& out,
                   std::ostream& err) {
    return guarded(err, [&] {
        if (source.kind == CourseSource::Kind::Document) {
            throw Unusable{"convert reads a course script: give --script FILE or --builtin NAME"};
        }
        // The command line checks the range as well, but this function can be called directly, and
        // the slot number goes into a file path below.
        if (slot < kFirstSlot || slot > kLastSlot) {
            throw Unusable{"slot " + std::to_string(slot) + " is not 0 to 5"};
        }
        // Reading comes before the data folder is created, so a bad script does not leave a new
        // folder behind.
        const Course c = read_course(source, resources);
        const std::filesystem::path dir = eng::ensure_dir(eng::resolve_data_dir(data_dir));
        // Has to stand before the slot calls below, which take a slot number and no folder.
        const FolderScope scope(dir);
        // What the document will hold is checked as the game will read it (numbers rounded
        // to four decimals can land on a limit) before the slot is touched; the save itself
        // replaces the old document only once the new one is complete.
        game::CourceData record =
            game::CourceData::from_lists(slot, c.commands, c.rails, c.cameras);
        // This runs whether or not `force` is set and before the existing document is looked for,
        // so --force cannot push through a document the game would refuse.
        if (std::string why = game::check_course_document(game::CourceData::to_document(record));
            !why.empty()) {
            throw Unusable{source.name + ": the slot would not load: " + why};
        }
        const std::filesystem::path doc = game::CourceData::slot_path(slot);
        std::error_code ec;
        if (!force && std::filesystem::exists(doc, ec)) {
            throw Unusable{"slot " + std::to_string(slot) + " already holds a course (" +
                           doc.string() + "); --force writes over it"};
        }
        // The slot's old picture shows another course: it goes with the old document, all
        // or nothing. The slot shows "No picture" until it is saved from the editor.
        game::write_slot(slot, record, std::nullopt);
        // Reached only when write_slot has returned without throwing.
        out << "wrote " << doc.string() << "\n";
    });
}

// The option group lets through exactly one choice, so the order of the tests matters only for a
// CourseChoice filled in by hand: script wins over builtin, and builtin over file. With nothing
// set, the result is a Document with an empty name.
CourseSource CourseChoice::source() const {
    if (!script.empty()) return CourseSource{CourseSource::Kind::Script, script};
    if (!builtin.empty()) return CourseSource{CourseSource::Kind::Builtin, builtin};
    return CourseSource{CourseSource::Kind::Document, file};
}

// The options write straight into `choice`, so it has to outlive the parse.
void add_course_choice(CLI::App& command, CourseChoice& choice, const std::string& title,
                       bool with_document) {
    CLI::Option_group* group = command.add_option_group("course", title);
    // When FILE is not registered, choice.file stays empty and source() cannot yield a Document
    // from it.
    if (with_document) group->add_option("FILE", choice.file, "A slot document (slot<N>.xml)");
    group->add_option("--script", choice.script, "A course script file");
    group->add_option("--builtin", choice.builtin, "A built-in course script, such as map4");
    group->require_option(1);
}

void add_course_commands(CLI::App& cli, std::optional<int>& status,
                         const eng::TextResources& resources, std::ostream& out,
                         std::ostream& err) {
    // Both subcommands bind to the same fields, `course` included. That works because
    // require_subcommand(1) lets just one of them run in a parse.
    struct Options {
        CourseChoice course;
        std::string data_dir;
        // Lies outside 0 to 5, so a slot that was never set would be refused by course_convert.
        int slot = -1;
        bool assembled = false, json = false, force = false;
    };
    // The options refer to fields of this object long after this function has returned. Each
    // callback holds a share of it, which keeps it alive as long as the command line keeps the
    // callbacks.
    auto opts = std::make_shared<Options>();

    CLI::App* course = cli.add_subcommand("course", "Show, convert, simulate or draw courses");
    course->require_subcommand(1);

    CLI::App* show = course->add_subcommand("show", "Print a course as the game reads it");
    add_course_choice(*show, opts->course, "The course to show");
    show->add_flag("--assembled", opts->assembled,
                   "The course as the builder assembles it (absolute rails, exits, parts)");
    // The parser rejects --json without --assembled, so the callback need not test for that pair.
    show->add_flag("--json", opts->json, "As JSON (with --assembled)")->needs("--assembled");
    show->callback([&status, &resources, &out, &err, opts] {
        const CourseSource source = opts->course.source();
        status = opts->assembled ? course_show_assembled(source, resources, out, err)
                                 : course_show(source, resources, out, err);
    });

    CLI::App* convert =
        course->add_subcommand("convert", "Write a course script as a slot's document");
    add_course_choice(*convert, opts->course, "The course script", false);
    convert->add_option("--slot", opts->slot, "Slot 0 to 4, or 5 for the exchange slot")
        ->required()
        ->check(whole_number(kFirstSlot, kLastSlot));
    convert->add_option("--data-dir", opts->data_dir,
                        "Folder of the slot documents (default: the top-level --data-dir, else "
                        "$XDG_DATA_HOME/rollway, else ~/.local/share/rollway)");
    convert->add_flag("--force", opts->force,
                      "Write over a slot that holds a course (its picture goes with it)");
    convert->callback([&cli, &status, &resources, &out, &err, opts] {
        std::string dir = opts->data_dir;
        // An empty folder is passed on as it is, and resolve_data_dir then chooses the default.
        if (dir.empty()) {
            // The lookup happens when the command runs, so the top-level option may be registered
            // after this one. It returns null when there is no such option, and count() is 0 when
            // the user did not give it.
            if (const CLI::Option* top = cli.get_option_no_throw("--data-dir");
                top && top->count()) {
                dir = top->as<std::string>();
            }
        }
        status = course_convert(opts->course.source(), opts->slot, dir, opts->force, resources, out,
                                err);
    });
}

// The text is built at once, so this has to be called after the last course command is added;
// later ones would be missing. It needs the "course" subcommand to exist, and it replaces a footer
// set earlier.
void list_course_commands(CLI::App& cli) {
    const CLI::App* course = cli.get_subcommand("course");
    std::string text = "\nCourse commands (rollway course COMMAND --help for their options):\n";
    // The empty filter makes CLI11 return every registered subcommand; without an argument it
    // would return those parsed so far.
    for (const CLI::App* c : course->get_subcommands({})) {
        std::string name = "  course " + c->get_name();
        // Descriptions line up at column 30: "  course show" has 13 characters and gets 17 spaces.
        // A name too long for that still gets two.
        name.resize(std::max<size_t>(name.size() + 2, 30), ' ');
        text += name + c->get_description() + "\n";
    }
    cli.footer(text);
}

}  // namespace app
