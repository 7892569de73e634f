#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataFolder.h"

namespace eng::test {

// The small files the host tests lay out and read back (slot documents, thumbnails, exchange
// files), byte for byte.
inline void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A file's bytes; empty when it cannot be read.
inline std::string read(const std::filesystem::path& p) {
    std::string s;
    read_file(p, s);
    return s;
}

}  // namespace eng::test
