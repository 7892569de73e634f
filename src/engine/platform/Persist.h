#pragma once

#include <functional>
#include <string>

namespace eng {

// Where files live in memory first and reach lasting storage later (a browser's IndexedDB
// behind its in-memory file system), asks for the data written so far to be made lasting.
// Returns at once; on a desktop the files are on disk already and this does nothing.
void persist_data();

// Called on the frame thread with the reason when lasting storage refused the data. The
// files are still there in memory, and the next persist_data() tries them all again.
void set_persist_failure_handler(std::function<void(const std::string& reason)> handler);

}  // namespace eng
