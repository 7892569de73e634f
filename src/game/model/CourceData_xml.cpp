// The course document as XML. The only file of the game that sees pugixml.
#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/math/NumberText.h"
#include "game/model/CourceData.h"

namespace game {

namespace {

// ---------------------------------------------------------------------------------------
// Writing. The bytes are laid out here rather than by pugixml's printer so that the
// document stays the same to the byte whatever the library version does with declarations,
// empty elements or escapes.

class XmlOut {
  public:
    // The mark and the declaration go in directly, outside the depth count, so the root element
    // starts at depth 0.
    explicit XmlOut(bool indent) : indent_(indent) {
        out_ = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    }

    // Attributes are added as they are, unescaped, and must bring their own leading space. Each
    // open needs a close with the same name, since nothing here checks the pairing.
    void open(std::string_view name, std::string_view attributes = {}) {
        line() += "<" + std::string(name) + std::string(attributes) + ">\n";
        ++depth_;
    }
    void close(std::string_view name) {
        // Stepping back before the line is written puts the closing tag in the same column as its
        // opening tag.
        --depth_;
        line() += "</" + std::string(name) + ">\n";
    }
    void empty(std::string_view name) { line() += "<" + std::string(name) + " />\n"; }
    // Only the text is escaped; names are taken to be valid element names already.
    void leaf(std::string_view name, std::string_view text) {
        line() += "<" + std::string(name) + ">" + escaped(text) + "</" + std::string(name) + ">\n";
    }
    void number(std::string_view name, float v) { leaf(name, eng::format_round_trip(v)); }

    void vector(std::string_view name, eng::Vec3 v) {
        open(name);
        number("x", v.x);
        number("y", v.y);
        number("z", v.z);
        close(name);
    }
    // Keeps the difference between no array and an empty one: null writes nothing and reads back
    // as null, while an empty array writes an empty element and reads back as an empty array.
    void floats(std::string_view name, const FloatArray& values) {
        if (!values) return;
        if (values->empty()) return empty(name);
        open(name);
        for (float v : *values) number("float", v);
        close(name);
    }

    // Moves the text out, so the writer must not be used afterwards.
    std::string take() { return std::move(out_); }

  private:
    std::string& line() {
        // Two spaces for each open element: a vertex line lies inside three elements and gets six.
        // Without indentation the line breaks stay.
        if (indent_) out_.append(static_cast<size_t>(depth_) * 2, ' ');
        return out_;
    }
    // One pass over the source text, so the ampersands it inserts are not escaped again. Quotes
    // can stay as they are because the result is used as element content, not inside an attribute.
    static std::string escaped(std::string_view text) {
        std::string s;
        s.reserve(text.size());
        for (char c : text) {
            switch (c) {
                case '&':
                    s += "&amp;";
                    break;
                case '<':
                    s += "&lt;";
                    break;
                case '>':
                    s += "&gt;";
                    break;
                case '\r':  // a raw one would read back as "\n" (end-of-line handling)
                    s += "&#13;";
                    break;
                default:
                    s += c;
            }
        }
        return s;
    }

    std::string out_;
    int depth_ = 0;
    bool indent_;
};

void write_commands(XmlOut& out, const std::vector<RailCommandSerializable>& commands) {
    // An empty list still leaves its element behind, because check_course refuses a document that
    // lacks it.
    if (commands.empty()) return out.empty("rail_command");
    out.open("rail_command");
    for (const RailCommandSerializable& c : commands) {
        // read_command looks for this element and its field names literally, so a rename on one
        // side has to be made on both.
        out.open("RailCommandSerializable");
        out.leaf("type", command_type_name(c.type));
        out.vector("point", c.point);
        out.floats("param1", c.param1);
        out.floats("param2", c.param2);
        out.close("RailCommandSerializable");
    }
    out.close("rail_command");
}

void write_vertex_lines(XmlOut& out, const std::vector<std::vector<std::string>>& rails) {
    if (rails.empty()) return out.empty("rail_vertex_list_str");
    out.open("rail_vertex_list_str");
    for (const auto& lines : rails) {
        // An empty rail is written too; leaving it out would shift the number of every rail after
        // it.
        if (lines.empty()) {
            out.empty("ArrayOfString");
            continue;
        }
        out.open("ArrayOfString");
        for (const std::string& line : lines) out.leaf("string", line);
        out.close("ArrayOfString");
    }
    out.close("rail_vertex_list_str");
}

void write_cameras(XmlOut& out, const RailCameraList& cameras) {
    if (cameras.empty()) return out.empty("rail_cam_list");
    out.open("rail_cam_list");
    // The camera pointers must not be null here.
    for (const RailCameraPtr& cam : cameras) {
        out.open("RailCamera");
        out.vector("point", cam->point);
        out.vector("rot", cam->rot);
        out.close("RailCamera");
    }
    out.close("rail_cam_list");
}

// ---------------------------------------------------------------------------------------
// Reading.

struct BadDocument {
    std::string why;
};

// Ends the reading from any depth. from_document catches the exception and turns it into an empty
// result, so BadDocument does not leave this file. The attribute lets read_command_type end
// without a return.
[[noreturn]] void reject(std::string why) {
    throw BadDocument{std::move(why)};
}

// All character data directly inside the element (comments between pieces are dropped).
std::string text_of(const pugi::xml_node& node) {
    std::string s;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            s += child.value();
        }
    }
    return s;
}

// The name must match exactly, including case and any namespace prefix. Text nodes do not match,
// which is how the readers pass over blanks between elements.
bool is(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// Says only whether the text converts; whether the number is finite is left to the checks after
// reading.
float read_float(const pugi::xml_node& node) {
    const std::string text = text_of(node);
    const std::optional<float> v = eng::parse_float(text);
    if (!v) reject(std::string("<") + node.name() + "> holds \"" + text + "\", not a number");
    return *v;
}

// A component that is missing keeps its initial value, and of a repeated one the last counts.
// Neither is an error.
eng::Vec3 read_vector(const pugi::xml_node& node) {
    eng::Vec3 v;
    for (const pugi::xml_node& c : node.children()) {
        if (is(c, "x")) v.x = read_float(c);
        if (is(c, "y")) v.y = read_float(c);
        if (is(c, "z")) v.z = read_float(c);
    }
    return v;
}

FloatArray read_floats(const pugi::xml_node& node) {
    // Never null: an element without numbers gives an empty array, and check_command decides
    // whether that is enough for the command type.
    auto values = std::make_shared<std::vector<float>>();
    for (const pugi::xml_node& c : node.children()) {
        if (is(c, "float")) values->push_back(read_float(c));
    }
    return values;
}

RailCommand::enumRailCommandType read_command_type(const pugi::xml_node& node) {
    const std::string text = text_of(node);
    // Compares with the same names the writer uses. A new command type has to be added to this
    // list, or stored_document will refuse every course that contains one.
    for (auto t : {RailCommand::RCT_ELEVATOR, RailCommand::RCT_SPLITTER, RailCommand::RCT_ENTER}) {
        if (text == command_type_name(t)) return t;
    }
    reject("unknown command type \"" + text + "\"");
}

// Fields may come in any order, unknown ones are ignored, and a repeated one replaces the earlier.
// Without a type the command stays RCT_ELEVATOR and must then have both parameters.
RailCommandSerializable read_command(const pugi::xml_node& node) {
    RailCommandSerializable c;
    for (const pugi::xml_node& f : node.children()) {
        if (is(f, "type")) c.type = read_command_type(f);
        if (is(f, "point")) c.point = read_vector(f);
        if (is(f, "param1")) c.param1 = read_floats(f);
        if (is(f, "param2")) c.param2 = read_floats(f);
    }
    return c;
}

RailCameraPtr read_camera(const pugi::xml_node& node) {
    auto cam = std::make_shared<RailCamera>();
    for (const pugi::xml_node& f : node.children()) {
        if (is(f, "point")) cam->point = read_vector(f);
        if (is(f, "rot")) cam->rot = read_vector(f);
    }
    return cam;
}

// Collects what is there and leaves the question of completeness to check_course. A missing
// version stays 0, and the number is not compared with current_version.
void read_fields(const pugi::xml_node& root, CourceData& data) {
    for (const pugi::xml_node& f : root.children()) {
        if (is(f, "version")) {
            const std::string text = text_of(f);
            const std::optional<int> v = eng::parse_int(text);
            if (!v) reject("<version> holds \"" + text + "\", not an integer");
            data.version = *v;
        } else if (is(f, "name")) {
            data.name = text_of(f);
        } else if (is(f, "rail_command")) {
            // If the element occurs twice, the second one adds to the same list, so the limit
            // below holds for both together.
            auto& list = data.rail_command ? *data.rail_command : data.rail_command.emplace();
            for (const pugi::xml_node& c : f.children()) {
                if (!is(c, "RailCommandSerializable")) continue;
                // Tested before the command is read: 10000 are accepted, and the next one is
                // refused without being parsed.
                if (list.size() == CourceData::kMaxCommands) {
                    reject("more than " + std::to_string(CourceData::kMaxCommands) + " commands");
                }
                list.push_back(read_command(c));
            }
        } else if (is(f, "rail_vertex_list_str")) {
            // Vertices are not counted here; check_course does that over all rails. Until then the
            // size limit on the document bounds them.
            auto& rails = data.rail_vertex_list_str ? *data.rail_vertex_list_str
                                                    : data.rail_vertex_list_str.emplace();
            for (const pugi::xml_node& r : f.children()) {
                if (!is(r, "ArrayOfString")) continue;
                // Added before its lines are looked at, so an empty rail keeps its place.
                auto& lines = rails.emplace_back();
                for (const pugi::xml_node& s : r.children()) {
                    if (is(s, "string")) lines.push_back(text_of(s));
                }
            }
        } else if (is(f, "rail_cam_list")) {
            auto& list = data.rail_cam_list ? *data.rail_cam_list : data.rail_cam_list.emplace();
            for (const pugi::xml_node& c : f.children()) {
                if (is(c, "RailCamera")) list.push_back(read_camera(c));
            }
        }
        // rail_vertex_list is never written by the game; like any unknown element it is
        // passed over.
    }
}

// ---------------------------------------------------------------------------------------
// Checks that make a parsed document a course the builder can use.

bool finite(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const FloatArray& values) {
    // A missing array passes, since only some command types need one; check_command tests for that
    // separately.
    if (!values) return true;
    for (float v : *values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Null and empty both count as 0, so the callers need no null test of their own.
size_t count(const FloatArray& values) {
    return values ? values->size() : 0;
}

void check_command(const RailCommandSerializable& c, size_t i) {
    // Numbers in the messages start at 0, so the first command is "command 0".
    const std::string which = "command " + std::to_string(i);
    if (!finite(c.point) || !finite(c.param1) || !finite(c.param2)) {
        reject(which + " holds a number that is not finite");
    }
    // The builder reads these parameters without asking whether they are there.
    if (c.type == RailCommand::RCT_ELEVATOR && (count(c.param1) < 1 || count(c.param2) < 1)) {
        reject(which + ": an elevator needs param1 and param2");
    }
    // Only the lower bound matters: extra values are accepted, and a splitter may lack param2.
    // RCT_ENTER needs no parameters at all.
    if (c.type == RailCommand::RCT_SPLITTER && count(c.param1) < 2) {
        reject(which + ": a splitter needs two param1 values");
    }
}

void check_course(const CourceData& data) {
    // These three tests come first because the loops below dereference the lists. An empty list
    // passes, so a course without commands, rails or cameras is still complete.
    if (!data.rail_command) reject("no rail_command");
    if (!data.rail_vertex_list_str) reject("no rail_vertex_list_str");
    if (!data.rail_cam_list) reject("no rail_cam_list");

    for (size_t i = 0; i < data.rail_command->size(); ++i)
        check_command((*data.rail_command)[i], i);

    // Counted across all rails: two rails of 60000 vertices are too many, though each alone would
    // pass.
    size_t vertices = 0;
    for (size_t r = 0; r < data.rail_vertex_list_str->size(); ++r) {
        for (const std::string& line : (*data.rail_vertex_list_str)[r]) {
            // Counts before parsing, so vertex 100001 ends the check without being converted.
            if (++vertices > CourceData::kMaxVertices) {
                reject("more than " + std::to_string(CourceData::kMaxVertices) + " vertices");
            }
            RailVertexPtr v;
            try {
                // The vertex is made only to test the line and is then dropped; the record keeps
                // the text. This is why getVertexList can convert a loaded record without meeting
                // a ParseError.
                v = RailVertex::Deserialize(line);
            } catch (const eng::ParseError& e) {
                // Turned into a rejection so that a bad line makes from_document return none
                // instead of throwing.
                reject("rail " + std::to_string(r) + ": " + e.what());
            }
            if (!finite(v->point) || !finite(v->bezier_f) || !finite(v->bezier_r) ||
                !finite(v->up) || !std::isfinite(v->degree)) {
                reject("rail " + std::to_string(r) + ": \"" + line +
                       "\" holds a number that is not finite");
            }
        }
    }

    for (size_t i = 0; i < data.rail_cam_list->size(); ++i) {
        const RailCamera& cam = *(*data.rail_cam_list)[i];
        if (!finite(cam.point) || !finite(cam.rot)) {
            reject("camera " + std::to_string(i) + " holds a number that is not finite");
        }
    }
}

}  // namespace

// Writes what the record holds without checking it; stored_document adds the checks. Absent fields
// are left out, and a filled rail_vertex_list is not written at all.
std::string CourceData::to_document(const CourceData& data, bool indent) {
    XmlOut out(indent);
    out.open("CourceData",
             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
             " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
    out.leaf("version", std::to_string(data.version));
    if (data.name) out.leaf("name", *data.name);
    if (data.rail_command) write_commands(out, *data.rail_command);
    if (data.rail_vertex_list_str) write_vertex_lines(out, *data.rail_vertex_list_str);
    if (data.rail_cam_list) write_cameras(out, *data.rail_cam_list);
    out.close("CourceData");
    return out.take();
}

std::string CourceData::stored_document(const CourceData& data) {
    std::string text = to_document(data);
    // Indentation is a real share of a large course: at six spaces a vertex line, 100000 vertices
    // save 600000 bytes here.
    if (text.size() > kMaxDocumentBytes) text = to_document(data, false);
    if (text.size() > kMaxDocumentBytes) {
        throw std::runtime_error("the course is too large to keep: " + std::to_string(text.size()) +
                                 " bytes, more than the " + std::to_string(kMaxDocumentBytes) +
                                 " a course document may have");
    }
    std::string why;
    // The finished text goes through the same reader that will load it, so a splitter with one
    // param1 value, for example, is caught before any file is written.
    if (!from_document(text, &why)) {
        throw std::runtime_error("the game could not load it again: " + why);
    }
    return text;
}

// `why` is written only on failure. Rejections become an empty result, while other exceptions,
// such as running out of memory, pass through to the caller.
std::optional<CourceData> CourceData::from_document(std::string_view text, std::string* why) {
    try {
        // Tested before parsing, since not every text comes through read_document with its limit.
        // Exactly 4194304 bytes still pass.
        if (text.size() > kMaxDocumentBytes) {
            reject("the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes");
        }
        // pugixml expands only the five predefined entities and character references; it
        // never declares or fetches others. A course document has no DOCTYPE, so one is
        // refused outright (parse_doctype makes it visible) instead of being skipped.
        // A text of blanks only ("<name> </name>") is kept, as the writer wrote it. Lists
        // look at their child elements only, so blanks inside an empty list change nothing.
        pugi::xml_document doc;
        const unsigned flags =
            pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
        // load_buffer parses a copy of its own, so `text` stays unchanged and needs no terminating
        // zero. The automatic encoding also deals with the byte-order mark that the writer puts
        // first.
        const pugi::xml_parse_result parsed =
            doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
        if (!parsed) {
            reject(std::string("not well-formed XML (") + parsed.description() + " at byte " +
                   std::to_string(parsed.offset) + ")");
        }
        for (const pugi::xml_node& n : doc.children()) {
            if (n.type() == pugi::node_doctype) reject("a course document has no DOCTYPE");
        }
        const pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "CourceData") {
            reject(std::string("the root element is <") + root.name() + ">, not <CourceData>");
        }

        // The record stays local until both steps have passed, so the caller never gets a
        // half-read course. check_course has to come second, as it judges what read_fields
        // collected.
        CourceData data;
        read_fields(root, data);
        check_course(data);
        return data;
    } catch (const BadDocument& bad) {
        if (why) *why = bad.why;
        return std::nullopt;
    }
}

}  // namespace game
