#pragma once

#include <string_view>

#include "game/model/CourseLists.h"

namespace eng {
class TextResources;
}

namespace game {

// The course script reader behind `Constract::loadFromFile`.
//
// Lines are split at "\n" only; cells at "\t". A line is, by the first test that matches:
// ";..." comment; "ELEVATOR_BUILD" x y z turn handle; "ELEVATOR_ENTER" handle (closes the
// current rail into the elevator); "SWITCH2" handle0 handle1 (splitter, closes the current
// rail); "CAMERA" x y z rx ry rz; exactly "END" (ignored, reading goes on); anything else a
// 13-cell vertex line read with `RailVertex::fromCells(cells, nullptr)` (short lines skipped).
//
// Both functions first replace the three lists by empty ones, then fill them in script
// order. Pass lists the builder owns: after `buildTemporary` the builder points at the
// caller's lists, and those must not be emptied by a later script load.
//
// Errors: a keyword line with too few cells or a cell that is not a number throws
// eng::ParseError (message names the line number); the lists keep what was read before it.
void read_course_script(std::string_view script, RailCommandList& temp_rail_command,
                        RailVertexLists& temp_rail_vertex_list, RailCameraList& temp_camera_list);

// Fetches the text resource `name` ("map4") and reads it as above. A missing resource
// throws eng::ResourceNotFound with the lists left empty.
void load_course_script(const eng::TextResources& resources, std::string_view name,
                        RailCommandList& temp_rail_command, RailVertexLists& temp_rail_vertex_list,
                        RailCameraList& temp_camera_list);

}  // namespace game
