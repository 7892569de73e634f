// The fuzz programs read no assets: an empty table in place of the generated one keeps the
// asset embedding step out of their build.
#include "engine/platform/EmbeddedResources.h"

namespace eng {

const EmbeddedResource kEmbeddedResources[] = {{nullptr, nullptr, 0}};

}  // namespace eng
