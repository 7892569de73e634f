#pragma once

#include <optional>
#include <string_view>

namespace game {

class CourceData;

// Writes a slot's two files, its document (`data`, as CourceData::stored_document lays it
// out) and its picture (`jpeg`), all or nothing. With `jpeg` none the slot is to have no
// picture, and an old one goes with the old document: a picture left beside another
// course would show that course in the chooser.
//
// The picture goes in place first and the document last, since the document is what the
// slot holds; if the document cannot take its place, the old picture is put back. When
// anything fails (the document too large or one the game would not load again, a full
// disk, a folder where a file should be) both old files stay as they were and
// std::runtime_error gives the reason.
void write_slot(int slot, const CourceData& data, std::optional<std::string_view> jpeg);

}  // namespace game
