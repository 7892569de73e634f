#pragma once

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace eng {
class TextResources;
}
namespace game {
struct CourseLists;
}

namespace app {

// Where the course tool takes a course from.
struct CourseSource {
    enum class Kind { Document, Script, Builtin };
    Kind kind = Kind::Document;
    std::string name;  // a file path, or a text resource name for Builtin
};

// What the options of a course subcommand name: a slot document (FILE), a course script
// (--script) or a built-in course script (--builtin).
struct CourseChoice {
    std::string file, script, builtin;
    CourseSource source() const;
};

// Adds the option group of a course subcommand, `title` telling what the course is for, in
// which exactly one of FILE (unless `with_document` is false), --script and --builtin must
// be given.
void add_course_choice(CLI::App& command, CourseChoice& choice, const std::string& title,
                       bool with_document = true);

// The built-in course scripts `--builtin` takes, such as map4.
std::vector<std::string> builtin_course_names(const eng::TextResources& resources);

// The line a course tool prints for a failure: the exception's text, or for memory that ran
// out a sentence that says so (the tools exit 1 with it; nothing is written).
std::string tool_failure(const std::exception& e);

// The course of `source` as the game's loaders read it. Throws std::runtime_error with the
// one line saying why the course is unusable.
game::CourseLists load_course(const CourseSource& source, const eng::TextResources& resources);

// `rollway course show`: prints the course as the game's loaders see it: commands with type,
// point and parameters, each rail's vertex text lines, the cameras, numbers in the documents'
// invariant text. Returns 0, or 1 after one line on `err` saying why the course is unusable.
int course_show(const CourseSource& source, const eng::TextResources& resources, std::ostream& out,
                std::ostream& err);

// `rollway course convert`: reads a course script (Script or Builtin) and writes it as
// slot `slot`'s document in `data_dir` (created when missing). A slot that holds a document
// is written over only with `force`; the slot's old picture goes, so it never shows beside
// another course. Returns 0 or 1 as above.
int course_convert(const CourseSource& source, int slot, const std::filesystem::path& data_dir,
                   bool force, const eng::TextResources& resources, std::ostream& out,
                   std::ostream& err);

// Registers "course show FILE | --script FILE | --builtin NAME" and
// "course convert --script FILE | --builtin NAME --slot N [--data-dir D] [--force]" on `cli`. A
// chosen command runs within cli.parse() and leaves its exit status in `status`; `resources` and
// the streams must outlive the parse. Without its own --data-dir, convert uses the top-level
// --data-dir when `cli` has one, else the default data folder.
void add_course_commands(CLI::App& cli, std::optional<int>& status,
                         const eng::TextResources& resources, std::ostream& out = std::cout,
                         std::ostream& err = std::cerr);

// Lists every command under "course" (with the others added) in the footer of `cli`'s help,
// so `rollway --help` shows the tools, not just the word "course".
void list_course_commands(CLI::App& cli);

}  // namespace app
