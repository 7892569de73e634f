#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/model/CourseLists.h"

namespace game {

// Three floats in the save document's record shape.
struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    SerializableVector3(eng::Vec3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: both ways, freely
    operator eng::Vec3() const { return {x, y, z}; }              // NOLINT

    // "[x, y, z]", for diagnostics only.
    std::string ToString() const;
};

// A command as the document stores it. The conversions hand over the parameter arrays
// themselves, not copies.
class RailCommandSerializable {
  public:
    RailCommand::enumRailCommandType type = RailCommand::RCT_ELEVATOR;
    SerializableVector3 point;
    FloatArray param1;
    FloatArray param2;

    RailCommandSerializable() = default;
    explicit RailCommandSerializable(const RailCommand& c);
    RailCommandPtr ToRailCommand() const;
};

// Part of the document's schema only through `CourceData::rail_vertex_list`, which is
// never filled: rails are stored as vertex text lines instead.
class RailVertexSerializable {
  public:
    RailVertex::enumRailVertexType type = RailVertex::RVT_POINT;
    SerializableVector3 point;
    SerializableVector3 bezier_f;
    SerializableVector3 bezier_r;
    SerializableVector3 bank;
    SerializableVector3 up;
    float degree = 0.0f;
    std::int32_t index = 0;

    RailVertexSerializable() = default;
    explicit RailVertexSerializable(const RailVertex& v);
    RailVertexPtr ToRailVertex() const;
};

// One course in a save slot: the root record of "slot<N>.xml" in the data folder, and the
// operations that write and read the slots.
//
// The folder is set once when the engine starts: `CourceData::set_folder(engine.data_dir())`.
// Until then it is the current directory.
//
// Slot documents are outside input (slot 5 is filled by imports from other apps), so
// reading is strict: a document loads only if it is complete and every value in it is one
// the builder can use (see `from_document`); otherwise it is none, and no caller's list has
// been touched, since lists come only from a loaded record.
class CourceData {
  public:
    static constexpr std::int32_t current_version = 100;

    // Limits for documents that come from outside.
    static constexpr std::uintmax_t kMaxDocumentBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kMaxVertices = 100000;  // over all rails
    static constexpr std::size_t kMaxCommands = 10000;

    // Fields in document order. Absent lists are not written and read back absent.
    std::int32_t version = 0;
    std::optional<std::string> name;
    std::optional<std::vector<RailCommandSerializable>> rail_command;
    std::optional<std::vector<std::vector<RailVertexSerializable>>> rail_vertex_list;
    std::optional<std::vector<std::vector<std::string>>> rail_vertex_list_str;
    std::optional<RailCameraList> rail_cam_list;  // shares the cameras it was given

    // Writes the course as slot `slot`'s document and returns true. The document goes
    // through a temporary file and a rename, so a failed write leaves the slot's previous
    // document as it was; the failure is thrown (std::runtime_error).
    static bool save(int slot, const RailCommandList& cmd, const RailVertexLists& vert_list,
                     const RailCameraList& cam_list);
    // The record `save` writes for these lists.
    static CourceData from_lists(int slot, const RailCommandList& cmd,
                                 const RailVertexLists& vert_list, const RailCameraList& cam_list);
    // Slot `slot`'s course, or none when the document is missing, unreadable or not a
    // complete course.
    static std::optional<CourceData> load(int slot);
    // The slot's whole document text, or "" when it cannot be read.
    static std::string getText(int slot);

    // New lists from a loaded record (rails through RailVertex::Deserialize). A record that
    // came from `load` always converts; one built by hand with bad lines throws
    // eng::ParseError.
    RailCommandList getCommanList() const;
    RailVertexLists getVertexList() const;

    // folder/<name>.xml. Seialize writes the stored_document and throws when that or the
    // write fails; Deserialize gives none.
    static const CourceData& Seialize(std::string_view name, const CourceData& data);
    static std::optional<CourceData> Deserialize(std::string_view name);

    static void set_folder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    static std::filesystem::path slot_path(int slot);       // folder/slot<N>.xml
    static std::filesystem::path thumbnail_path(int slot);  // folder/slot<N>.jpg

    // to_document, stored_document and from_document are in CourceData_xml.cpp, the rest
    // in CourceData.cpp. The document text: byte-order mark, declaration, two-space
    // indentation (none without `indent`), "\n" after every line.
    static std::string to_document(const CourceData& data, bool indent = true);
    // The document as a slot keeps it: indented, or without indentation when the indented
    // form would be larger than kMaxDocumentBytes (a course read from a file written
    // without indentation can be). Throws std::runtime_error when even that is too large,
    // or when from_document would refuse it: no slot is written that could not be loaded.
    static std::string stored_document(const CourceData& data);
    // Reads a document. None, with the reason in `why` when given, for: XML that is not
    // well formed or carries a DOCTYPE (documents never have one, and refusing it keeps
    // entity tricks out), a root other than CourceData, a value that does not convert, a
    // missing rail_command, rail_vertex_list_str or rail_cam_list, a vertex line that
    // RailVertex::Deserialize rejects, a non-finite number in a point, handle, up, degree,
    // parameter or camera, a command without the parameters its type uses, more than
    // kMaxCommands commands or kMaxVertices vertices.
    static std::optional<CourceData> from_document(std::string_view text,
                                                   std::string* why = nullptr);
    // Reads a document file; also none for a file larger than kMaxDocumentBytes.
    static std::optional<CourceData> read_document(const std::filesystem::path& path,
                                                   std::string* why = nullptr);
};

}  // namespace game
