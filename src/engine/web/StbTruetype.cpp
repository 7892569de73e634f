// The font reader's code for the text measures (ui/TextMetrics). On a desktop it comes with
// Debian's stb library; the web build's Dear ImGui keeps its own copy private.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
