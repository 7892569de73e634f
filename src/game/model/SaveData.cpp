/*
 * Keeps the game's settings under fixed keys in an attached preferences store, supplying defaults
 * for absent values. The accessors reach the store and the clock through two globals that attach
 * sets and detach clears. Some setters flush at once, while others leave the value in the store
 * for a later flush. The cool-down takes two steps: premium_update stores a flag and an encoded
 * moment, and savedata_is_premium2 decodes that moment, compares it with the present in local time
 * and clears the flag once the window has passed.
 */
#include "game/model/SaveData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/NumberText.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"

namespace game {

namespace {

constexpr int kMinBalls = 1;
constexpr int kMaxBalls = 9;
constexpr int kCoolDownSeconds = 600;

// The date-time code counts 100 ns ticks from 0001-01-01 00:00:00.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
// Ticks from 0001-01-01 to 1970-01-01: 719,162 days of 864,000,000,000 ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
// 2^62 is about 4.61e18 and kMaxTicks about 3.16e18, so every valid count fits in bits 0..61 and
// leaves bit 63 free for the marker.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::uint64_t kLocalMarker = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = kTicksCeiling - 1;

// Not owned: the store must stay alive until detach or the next attach.
eng::Preferences* g_prefs = nullptr;
std::function<const eng::Clock&()> g_clock;

eng::Preferences& prefs() {
    if (!g_prefs) throw std::logic_error("SaveData used before SaveData::attach");
    return *g_prefs;
}

const eng::Clock& clock() {
    if (!g_clock) throw std::logic_error("SaveData used before SaveData::attach");
    return g_clock();
}

int clamp_balls(int n) {
    return std::clamp(n, kMinBalls, kMaxBalls);
}

// Ten minutes after the Unix epoch gives kUnixEpochTicks + 6,000,000,000.
std::int64_t utc_ticks(std::chrono::system_clock::time_point t) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
}

// The moment of a tick count, pulled into the range the system clock can hold; used only
// to ask for the local offset, which does not change outside that range anyway.
std::chrono::system_clock::time_point moment_of(std::int64_t ticks) {
    // 9.0e9 seconds is about 285 years either side of 1970; a signed 64-bit count of nanoseconds
    // would overflow at about 9.22e9 seconds.
    const double seconds =
        std::clamp(static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond, -9.0e9, 9.0e9);
    return std::chrono::system_clock::time_point{} +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::duration<double>(seconds));
}

std::int64_t local_offset_ticks(const eng::Clock& clock, std::chrono::system_clock::time_point t) {
    return clock.local_offset_seconds(t) * kTicksPerSecond;
}

// Whole seconds, truncated toward zero and held to the 32-bit range, so a moment decades
// away still compares the right way round with the 600 s limit.
std::int32_t whole_seconds(std::int64_t ticks) {
    const double seconds = std::trunc(static_cast<double>(ticks) / kTicksPerSecond);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(seconds, lo, hi));
}

}  // namespace

void SaveData::attach(eng::Preferences& store, const eng::Clock& time) {
    // The lambda keeps a reference, so the clock must outlive the attachment.
    attach(store, [&time]() -> const eng::Clock& { return time; });
}

void SaveData::attach(eng::Preferences& store, std::function<const eng::Clock&()> time) {
    g_prefs = &store;
    g_clock = std::move(time);
}

void SaveData::detach() {
    g_prefs = nullptr;
    g_clock = nullptr;
}

void SaveData::cam_load(int& cam_type, int& camera_index) {
    cam_type = prefs().get_int(DATA_KEY_CAMERA_TYPE, 0);
    camera_index = prefs().get_int(DATA_KEY_CAMERA_INDEX, 0);
}

void SaveData::cam_save(int cam_type, int camera_index) {
    prefs().set_int(DATA_KEY_VERSION, data_current_version);
    prefs().set_int(DATA_KEY_CAMERA_TYPE, cam_type);
    prefs().set_int(DATA_KEY_CAMERA_INDEX, camera_index);
    prefs().flush();
}

int SaveData::savedata_ball_count() {
    return clamp_balls(prefs().get_int(DATA_KEY_BALL_COUNT, 1));
}

int SaveData::savedata_ball_set(int cnt) {
    // The clamped number is both stored and returned, so a caller can show what was really kept:
    // 10 gives 9 and 0 gives 1.
    const int n = clamp_balls(cnt);
    prefs().set_int(DATA_KEY_BALL_COUNT, n);
    prefs().flush();
    return n;
}

std::int64_t SaveData::encode_local_date(std::int64_t utc) {
    // A UTC count can be negative when the local time is just after 0001-01-01 in a zone ahead of
    // UTC. A count of -1 becomes 2^62 - 1, which decode_local_ticks recognises because it lies
    // within a day of the ceiling.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalMarker);
}

std::optional<std::int64_t> SaveData::decode_local_ticks(std::int64_t code, const eng::Clock& clk) {
    const std::uint64_t bits = static_cast<std::uint64_t>(code);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (bits & kLocalMarker) {
        // Undo the wrap of a negative UTC count, then move to local time.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += local_offset_ticks(clk, moment_of(ticks));
        // A local time that falls before 0001-01-01 moves forward one day and so keeps its time of
        // day: -1 becomes the last tick of the first day.
        if (ticks < 0) ticks += kTicksPerDay;
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

void SaveData::premium_update() {
    const auto now = clock().now();
    prefs().set_int(DATA_KEY_PREMIUM_FLAG, 1);
    // The marker in bit 63 makes the code negative, so the text begins with a minus sign and must
    // be read back as a signed 64-bit number.
    prefs().set_string(DATA_KEY_PREMIUM_DATE, std::to_string(encode_local_date(utc_ticks(now))));
    prefs().flush();
}

bool SaveData::savedata_is_premium2() {
    // With the flag clear, neither the date nor the clock is looked at.
    if (prefs().get_int(DATA_KEY_PREMIUM_FLAG, 0) == 0) return false;
    // A date that is not a decimal code, or names no representable moment, counts as no date.
    const std::optional<std::int64_t> code =
        eng::parse_int64(prefs().get_string(DATA_KEY_PREMIUM_DATE, ""));
    if (!code) return false;
    const std::optional<std::int64_t> opened = decode_local_ticks(*code, clock());
    if (!opened) return false;

    const auto now = clock().now();
    // The stored moment was decoded to local ticks, so the present needs its local offset too
    // before the two are subtracted.
    const std::int64_t now_local = utc_ticks(now) + local_offset_ticks(clock(), now);
    // Fractions are cut off first: 600.9 seconds counts as 600 and is still open, while 601 closes
    // the window.
    if (whole_seconds(now_local - *opened) <= kCoolDownSeconds) return true;

    prefs().set_int(DATA_KEY_PREMIUM_FLAG, 0);
    prefs().flush();
    return false;
}

bool SaveData::savedata_is_premium() {
    return true;
}

bool SaveData::savedata_check_sound() {
    return prefs().get_int(DATA_KEY_CHECK_SOUND, 0) != 0;
}
void SaveData::savedata_check_sound(bool on) {
    prefs().set_int(DATA_KEY_CHECK_SOUND, on ? 1 : 0);
}
bool SaveData::savedata_check_fps() {
    return prefs().get_int(DATA_KEY_CHECK_FPS, 0) != 0;
}
void SaveData::savedata_check_fps(bool on) {
    prefs().set_int(DATA_KEY_CHECK_FPS, on ? 1 : 0);
}

int SaveData::savedata_current_course() {
    return prefs().get_int(DATA_KEY_CURRENT_COURSE, -1);
}
void SaveData::savedata_current_course(int slot) {
    prefs().set_int(DATA_KEY_CURRENT_COURSE, slot);
}

int SaveData::savedata_gdpr_consent() {
    return prefs().get_int(DATA_KEY_GDPR_CONSENT, 0);
}
void SaveData::savedata_gdpr_consent(int consent) {
    prefs().set_int(DATA_KEY_GDPR_CONSENT, consent);
    prefs().flush();
}

std::string SaveData::course_name_get(int slot) {
    // The key uses the slot number from 0 and the default name counts from 1: slot 0 is read from
    // "course_name0" and falls back to "Slot 1".
    const std::string name =
        prefs().get_string(std::string(DATA_KEY_COURSE_NAME) + std::to_string(slot), "");
    return name.empty() ? "Slot " + std::to_string(slot + 1) : name;
}

void SaveData::course_name_set(int slot, const std::string& name) {
    prefs().set_string(std::string(DATA_KEY_COURSE_NAME) + std::to_string(slot), name);
    prefs().flush();
}

}  // namespace game
