#pragma once

#include <string>
#include <vector>

namespace eng {

// Values fixed when the game is built (CMake cache variables ROLLWAY_AD_UNIT_ID,
// ROLLWAY_AD_TEST_DEVICES and ROLLWAY_HOST_PLUGIN_CLASS); the defaults are placeholders
// that no ad network knows.
struct BuildSettings {
    std::string ad_unit_id;                    // the interstitial ad unit
    std::vector<std::string> test_device_ids;  // devices the ad network treats as test devices
    std::string host_plugin_class;             // the host's plugin class, with its package
};

const BuildSettings& build_settings();

// "a, b,,c" -> {"a", "b", "c"}: blanks around items and empty items are dropped.
std::vector<std::string> split_setting_list(const std::string& text);

}  // namespace eng
