#include <gtest/gtest.h>

#include <string>

#include "engine/host/ExchangeFolder.h"
#include "game/model/CourseName.h"

namespace {

// A course's name from its file's name, and the file name it is exported under again.
TEST(CourseName, FromAFileNameAsThePromptWouldTakeIt) {
    struct Case {
        const char* file;
        std::string name;
        std::string exported;  // the stem an export of the named course gets
    };
    const Case cases[] = {
        {"Ramp.xml", "Ramp", "Ramp"},
        {"Ramp.XML", "Ramp", "Ramp"},
        {"Ramp", "Ramp", "Ramp"},
        {"Ramp.xml.xml", "Ramp.xml", "Ramp.xml"},
        {"Ramp (2).xml", "Ramp (2)", "Ramp (2)"},
        {"downloads/Ramp.xml", "Ramp", "Ramp"},
        {"C:\\courses\\Ramp.xml", "Ramp", "Ramp"},
        // What no one sees at the ends of a file name is no part of the name.
        {"  Ramp .xml", "Ramp", "Ramp"},
        {".hidden.xml", "hidden", "hidden"},
        {"Ramp..xml", "Ramp", "Ramp"},
        // At most sixteen characters, as the prompt; a blank left at the cut goes too.
        {"A very long course name.xml", "A very long cour", "A very long cour"},
        {"Loop de loop an more.xml", "Loop de loop an", "Loop de loop an"},
        {"\xC3\x9C"
         "ber alles und noch mehr.xml",
         "\xC3\x9C"
         "ber alles und n",
         "\xC3\x9C"
         "ber alles und n"},
        // One line of text: control characters are dropped.
        {"Ra\tmp\n.xml", "Ramp", "Ramp"},
        // Characters a file name elsewhere cannot hold stay in the name; only the export's
        // file name changes them.
        {"a:b*c?.xml", "a:b*c?", "a_b_c_"},
        {"Loop|de<loop>.xml", "Loop|de<loop>", "Loop_de_loop_"},
        // A name that is not UTF-8 shows what does not read as U+FFFD.
        {"caf\xE9.xml", "caf\xEF\xBF\xBD", "caf\xEF\xBF\xBD"},
        {"\xED\xA0\x80.xml", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const std::string name = game::course_name_from_file(c.file);
        EXPECT_EQ(name, c.name) << c.file;
        EXPECT_EQ(eng::safe_file_stem(name), c.exported) << c.file;
    }
}

TEST(CourseName, AFileNameWithoutANameGivesNone) {
    for (const char* file : {"", ".xml", "..xml", "...xml", " .xml", ". . .xml", "\x01.xml"}) {
        EXPECT_EQ(game::course_name_from_file(file), "") << file;
    }
}

}  // namespace
