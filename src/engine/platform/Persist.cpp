/*
 * Both functions do nothing here; a handler passed in is dropped.
 */
#include "engine/platform/Persist.h"

namespace eng {

void persist_data() {}

void set_persist_failure_handler(std::function<void(const std::string&)>) {}

}  // namespace eng
