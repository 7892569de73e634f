#pragma once

#include <cstddef>

namespace eng {

// One file of assets/ compiled into the binary (see cmake/embed_assets.cmake).
struct EmbeddedResource {
    const char* name;
    const char* data;
    size_t size;
};

// Terminated by an entry with a null name.
extern const EmbeddedResource kEmbeddedResources[];

}  // namespace eng
