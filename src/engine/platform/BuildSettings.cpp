/*
 * Gathers three compile-time macros into one settings object, with fallbacks for those the build
 * leaves undefined. The object is built on the first call to build_settings(), which splits the
 * comma-separated device text into a list.
 */
#include "engine/platform/BuildSettings.h"

#ifndef ROLLWAY_AD_UNIT_ID
#define ROLLWAY_AD_UNIT_ID "placeholder-interstitial-unit"
#endif
#ifndef ROLLWAY_AD_TEST_DEVICES
#define ROLLWAY_AD_TEST_DEVICES "placeholder-test-device"
#endif
#ifndef ROLLWAY_HOST_PLUGIN_CLASS
#define ROLLWAY_HOST_PLUGIN_CLASS "org.example.rollway.Consent"
#endif

namespace eng {

std::vector<std::string> split_setting_list(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        // Without this, `end` would stay npos after the last comma, and `end + 1` would wrap to 0
        // and restart the scan.
        if (end == std::string::npos) end = text.size();
        size_t b = pos, e = end;
        while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
        while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
        if (e > b) out.push_back(text.substr(b, e - b));
        pos = end + 1;
    }
    return out;
}

const BuildSettings& build_settings() {
    static const BuildSettings settings{
        ROLLWAY_AD_UNIT_ID, split_setting_list(ROLLWAY_AD_TEST_DEVICES), ROLLWAY_HOST_PLUGIN_CLASS};
    return settings;
}

}  // namespace eng
