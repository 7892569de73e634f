// The two text forms of a rail point: the comma-separated vertex text line of the save
// documents (Serialize / Deserialize) and the tab-separated line of the course script
// (fromText).
//
// Properties: reading fails only with eng::ParseError; a point read from any line writes a
// line that reads back, and the values are then a fixed point (Deserialize(Serialize(v))
// equals v for a point that came out of a written line, bank included); the text keeps every value
// to the rounding it promises; Deserialize never writes prev_bank, fromText writes it exactly when
// the handle has a horizontal part; a previous point shifts the script point by its own.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "engine/math/NumberText.h"
#include "game/model/RailVertex.h"

namespace {

using game::RailVertex;
using game::RailVertexPtr;

// Half a unit of the fourth decimal, or of the seventh significant digit where that is
// coarser, plus the float steps of scaling and reading.
bool close_in_text(float original, float back) {
    if (!std::isfinite(original)) return fuzz::same(original, back);
    return std::fabs(back - original) <= 0.0000501f + std::fabs(original) * 9e-7f;
}

bool close_in_text(eng::Vec3 a, eng::Vec3 b) {
    return close_in_text(a.x, b.x) && close_in_text(a.y, b.y) && close_in_text(a.z, b.z);
}

std::string describe(const RailVertex& v) {
    return v.Serialize() + " bank " + eng::format_round_trip(v.bank.x) + "," +
           eng::format_round_trip(v.bank.y) + "," + eng::format_round_trip(v.bank.z);
}

// Writes v, reads it back and writes again: the second trip must change no value at all
// (the text may still change once, where seven digits read back as a float whose own seven
// digits differ).
void check_text_trip(const RailVertex& v) {
    const eng::Vec3 bank_before = RailVertex::prev_bank;
    const std::string line = v.Serialize();
    RailVertexPtr back;
    try {
        back = RailVertex::Deserialize(line);
    } catch (const eng::ParseError& e) {
        fuzz::fail(__FILE__, __LINE__, "a written line reads back", line + ": " + e.what());
    }
    FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), line);
    FUZZ_CHECK(back->type == v.type && back->index == 0, line);
    FUZZ_CHECK(close_in_text(v.point, back->point), describe(v) + " -> " + describe(*back));
    FUZZ_CHECK(close_in_text(v.bezier_f, back->bezier_f), describe(v) + " -> " + describe(*back));
    FUZZ_CHECK(close_in_text(v.bezier_r, back->bezier_r), describe(v) + " -> " + describe(*back));
    FUZZ_CHECK(close_in_text(v.up, back->up), describe(v) + " -> " + describe(*back));
    const std::optional<float> degree = eng::parse_float(eng::format_general(v.degree));
    FUZZ_CHECK(degree && fuzz::same(*degree, back->degree), line);

    const RailVertexPtr twice = RailVertex::Deserialize(back->Serialize());
    FUZZ_CHECK(fuzz::same(*twice, *back), describe(*back) + " -> " + describe(*twice));
}

void check_deserialize(std::string_view text) {
    const eng::Vec3 bank_before = RailVertex::prev_bank;
    RailVertexPtr v;
    try {
        v = RailVertex::Deserialize(text);
    } catch (const eng::ParseError&) {
        FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), "");
        return;
    }
    FUZZ_CHECK(v != nullptr, "");
    FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), v->Serialize());
    FUZZ_CHECK(v->type >= RailVertex::RVT_POINT && v->type <= RailVertex::RVT_END, v->Serialize());
    check_text_trip(*v);
}

bool horizontal(eng::Vec3 handle) {
    return handle.x != 0.0f || handle.z != 0.0f;
}

void check_from_text(std::string_view text) {
    const eng::Vec3 bank_before = RailVertex::prev_bank;
    RailVertexPtr v;
    try {
        v = RailVertex::fromText(text, nullptr);
    } catch (const eng::ParseError&) {
        FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), "");
        return;
    }
    if (!v) {
        FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), "");
        return;
    }
    FUZZ_CHECK(v->type == RailVertex::RVT_POINT && v->index == 0, v->Serialize());
    if (horizontal(v->bezier_f)) {
        FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, v->bank), describe(*v));
    } else {
        FUZZ_CHECK(fuzz::same(RailVertex::prev_bank, bank_before), describe(*v));
        FUZZ_CHECK(fuzz::same(v->bank, bank_before), describe(*v));
    }

    RailVertex prev;
    prev.point = {1.5f, -2.0f, 0.25f};
    const RailVertexPtr shifted = RailVertex::fromText(text, &prev);
    FUZZ_CHECK(shifted != nullptr, describe(*v));
    FUZZ_CHECK(fuzz::same(shifted->point, v->point + prev.point), describe(*shifted));
    FUZZ_CHECK(fuzz::same(shifted->bank, v->bank), describe(*shifted));

    check_text_trip(*v);
}

// The bytes as a point of any values, for the writing side.
void check_raw(const uint8_t* data, size_t size) {
    constexpr size_t kFloats = 13;
    if (size < 1 + kFloats * sizeof(float)) return;
    float f[kFloats];
    std::memcpy(f, data + 1, sizeof f);
    RailVertex v;
    v.type = static_cast<RailVertex::enumRailVertexType>(data[0] % RailVertex::RVT_MAX);
    v.point = {f[0], f[1], f[2]};
    v.bezier_f = {f[3], f[4], f[5]};
    v.bezier_r = {f[6], f[7], f[8]};
    v.up = {f[9], f[10], f[11]};
    v.degree = f[12];
    check_text_trip(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input starts from the bank of a fresh program.
    RailVertex::prev_bank = eng::Vec3{};
    const std::string_view text = fuzz::as_text(data, size);
    check_deserialize(text);
    check_from_text(text);
    RailVertex::prev_bank = eng::Vec3{0.0f, 0.1f, 0.0f};
    check_from_text(text);
    check_raw(data, size);
    return 0;
}
