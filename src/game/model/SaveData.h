#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class Clock;
class Preferences;
}  // namespace eng

namespace game {

// The longest course name the name prompt takes, in characters: even in wide letters it fits
// the three lines of a slot's row in the slot chooser.
inline constexpr int kCourseNameLimit = 16;

// Everything the game keeps between runs apart from the course files, over the engine's
// preferences store. Holds no state of its own beyond the store and clock it is attached
// to: `attach_model_storage(engine)` (ModelStorage.h) once when the engine starts; tests may
// attach a store and a ManualClock directly. Using it unattached throws std::logic_error;
// attach again when a new engine replaces the old one.
class SaveData {
  public:
    static void attach(eng::Preferences& prefs, const eng::Clock& clock);
    // The clock asked for on every use, for engines whose clock can be swapped.
    static void attach(eng::Preferences& prefs, std::function<const eng::Clock&()> clock);
    static void detach();

    // "current_camera_type", "current_camera_index" (absent: 0, 0).
    static void cam_load(int& cam_type, int& camera_index);
    // Writes "version" = 1 and the two camera keys; flushes.
    static void cam_save(int cam_type, int camera_index);

    // "current_ball_count", 1..9 (absent: 1), clamped on read and on write; set flushes.
    static int savedata_ball_count();
    static int savedata_ball_set(int cnt);

    // Interstitial cool-down. premium_update opens the window at the current local time and
    // flushes; savedata_is_premium2 is true while it is open, i.e. until a check made more
    // than 600 whole seconds after that moment, which closes it and flushes.
    static void premium_update();
    static bool savedata_is_premium2();
    // Always true: the 3D view never makes room for a banner.
    static bool savedata_is_premium();

    // Switches stored as 0/1, no flush.
    static bool savedata_check_sound();
    static void savedata_check_sound(bool on);
    static bool savedata_check_fps();
    static void savedata_check_fps(bool on);

    // -1 the built-in course, 0..4 a slot, 5 the exchange slot. No flush.
    static int savedata_current_course();
    static void savedata_current_course(int slot);

    // 0 not answered, 1 non-personalised ads only, other values personalised; set flushes.
    static int savedata_gdpr_consent();
    static void savedata_gdpr_consent(int consent);

    // The user's name for a slot, or "Slot <slot + 1>" when none (or "") is stored.
    static std::string course_name_get(int slot);
    static void course_name_set(int slot, const std::string& name);

    // The "premium_date" code: bit 63 set (local-time marker), bits 0..61 the moment in UTC
    // as 100 ns ticks since 0001-01-01; a negative UTC count gets 2^62 added first.
    static std::int64_t encode_local_date(std::int64_t utc_ticks);
    // The local ticks of a stored code (UTC ticks plus the local offset at that moment for
    // codes with the marker, the ticks as they are for the others), or none for a code
    // whose ticks lie outside 0001-01-01..9999-12-31.
    static std::optional<std::int64_t> decode_local_ticks(std::int64_t code,
                                                          const eng::Clock& clock);

  private:
    static constexpr int data_current_version = 1;
    static constexpr const char* DATA_KEY_VERSION = "version";
    static constexpr const char* DATA_KEY_CAMERA_TYPE = "current_camera_type";
    static constexpr const char* DATA_KEY_CAMERA_INDEX = "current_camera_index";
    static constexpr const char* DATA_KEY_BALL_COUNT = "current_ball_count";
    static constexpr const char* DATA_KEY_PREMIUM_FLAG = "premium_flag";
    static constexpr const char* DATA_KEY_PREMIUM_DATE = "premium_date";
    static constexpr const char* DATA_KEY_CHECK_SOUND = "check_sound";
    static constexpr const char* DATA_KEY_CHECK_FPS = "check_fps";
    static constexpr const char* DATA_KEY_COURSE_NAME = "course_name";
    static constexpr const char* DATA_KEY_CURRENT_COURSE = "current_course";
    static constexpr const char* DATA_KEY_GDPR_CONSENT = "gdpr_consent";
};

}  // namespace game
