/*
 * Builds curve and loop pieces as lists of rail points that continue from a given open end, plus
 * the point that leads into an elevator. A piece carries two parallel lists, one recorded for the
 * decided rail and one swept for the preview, and both are filled point by point. Arcs are
 * approximated by Bezier segments whose handle lengths follow from the angle they cover.
 */
#include "game/construct/PieceGeometry.h"

#include <cmath>
#include <memory>

namespace game::pieces {

using eng::Vec3;

namespace {

Vec3 turn_about_y(Vec3 v, float degrees) {
    return eng::rotate_about(v, Vec3::up(), degrees);
}

// Both lists hold their own copies: the preview may still change what it sweeps.
void record(Piece& piece, const RailVertexPtr& v) {
    piece.recorded.push_back(v->Clone());
    piece.swept.push_back(v);
}

}  // namespace

int curve_segment_count(float degree) {
    const float a = std::abs(degree);
    // Subtracting one degree keeps a turn of exactly kMaxSegmentDegree in one segment; one degree
    // more makes two. The cast truncates toward zero, so a turn of 0 still gives 1 when
    // kMaxSegmentDegree is above 1, and curve can divide by the count.
    return static_cast<int>((a - 1.0f) / kMaxSegmentDegree) + 1;
}

float curve_handle_length(float segment_degree, float radius) {
    // The usual cubic Bezier fit of a circular arc: 90 degrees at radius 1 gives 4/3 * tan(22.5
    // degrees), about 0.552. A zero result is replaced because curve reads headings from handles,
    // and a zero handle has none.
    const float k = kFourThirds * std::tan(segment_degree * kPi / 180.0f / 4.0f) * radius;
    return k == 0.0f ? kShortHandle : k;
}

Piece curve(const RailVertex& start, float radius, float degree, float bank, float offset_y,
            float runway1, float runway2) {
    Piece piece;
    const float sigma = degree < 0.0f ? -1.0f : 1.0f;
    const int n = curve_segment_count(degree);
    const float theta = std::abs(degree) / static_cast<float>(n);
    const float k = curve_handle_length(theta, radius);

    // The slope climbs offset_y per circumference; the start keeps the open end's heading.
    const Vec3 slope = eng::normalize({kTwoPi * radius, offset_y, 0.0f});
    const Vec3 d = eng::normalize(start.bezier_f);
    const Vec3 dir{d.x, slope.y, d.z};
    // The sign follows the turn, so left and right curves bank in mirror image.
    const float vertex_bank = -sigma * bank;

    RailVertexPtr s = start.Clone();
    RailVertexPtr last = s;
    // With a lead-in the arc's long handle belongs to the runway's end; without one the start
    // point itself opens the arc.
    if (runway1 > 0.0f) {
        s->bezier_f = dir * kShortHandle;
        record(piece, s);
        auto v1 = std::make_shared<RailVertex>(s->point + dir * runway1, dir * k);
        v1->bezier_r = -s->bezier_f;
        v1->degree = vertex_bank;
        v1->bankUpdate();
        record(piece, v1);
        last = v1;
    } else {
        s->bezier_f = dir * k;
        record(piece, s);
    }

    // With no radius or no angle there is no arc, but the runways are still laid.
    if (radius != 0.0f && theta > 0.0f) {
        const Vec3 w = turn_about_y(eng::normalize(last->bezier_f), -90.0f * sigma);
        Vec3 centre = last->point - w * radius;
        const Vec3 arm = last->point - centre;
        const Vec3 handle = dir * k;
        for (int i = 1; i <= n; ++i) {
            // Raising the centre while the arm keeps turning makes a helix. The total climb does
            // not depend on the segment count: 90 degrees with offset_y 4 climbs 90 * 4 / 360 = 1.
            centre.y += theta * offset_y / 360.0f;
            // Measured from the arc's start, so that rounding errors do not add up from point to
            // point.
            const float turn = sigma * theta * static_cast<float>(i);
            auto v = std::make_shared<RailVertex>(centre + turn_about_y(arm, turn),
                                                  turn_about_y(handle, turn));
            v->bezier_r = -v->bezier_f;
            v->degree = vertex_bank;
            v->bankUpdate();
            record(piece, v);
            last = v;
        }
    }

    if (runway2 > 0.0f) {
        const Vec3 u = eng::normalize(last->bezier_f);
        auto e = std::make_shared<RailVertex>(last->point + u * runway2, u * kShortHandle);
        e->bankUpdate();
        // Only the preview's segment into the runway gets the short handle; the recorded
        // copy keeps the arc's, so the decided rail runs straight on at the arc's pace.
        RailVertexPtr shortened = last->Clone();
        shortened->bezier_f = u * kShortHandle;
        // Must happen before the runway's end is recorded, while the back of the list is still the
        // point being replaced.
        piece.swept.back() = shortened;
        record(piece, e);
    }
    // Read last, because with no first runway and no arc the start itself is the point that was
    // shortened.
    piece.start_handle = piece.swept.front()->bezier_f;
    return piece;
}

Piece loop(const RailVertex& start, float radius, float offset_y) {
    Piece piece;
    Vec3 h = eng::normalize({start.bezier_f.x, 0.0f, start.bezier_f.z});
    // A vertical or zero handle has no heading of its own to loop along.
    if (h.x == 0.0f && h.z == 0.0f) h = Vec3::right();
    const Vec3 axis = turn_about_y(h, -90.0f);
    const Vec3 side = eng::normalize(axis);
    // The arc fit for half a circle, as tan(45 degrees) is 1.
    const float f = radius * kFourThirds;

    RailVertexPtr s = start.Clone();
    s->bezier_f = h * f;
    record(piece, s);

    if (radius != 0.0f) {
        const Vec3 centre = s->point + Vec3{0.0f, radius, 0.0f};
        const Vec3 arm = s->point - centre;
        // Two half circles: the top, then the bottom again. With radius 2 and offset_y 1 the top
        // is 4 above the start and 0.5 aside, and the end is at the start's height, 1 aside.
        for (int i = 1; i <= 2; ++i) {
            const float turn = 180.0f * static_cast<float>(i);
            const Vec3 p =
                centre + eng::rotate_about(arm, axis, turn) - side * (turn * offset_y / 360.0f);
            auto v = std::make_shared<RailVertex>(p, eng::rotate_about(h * f, axis, turn));
            v->bezier_r = -v->bezier_f;
            // At the top the up vector is flipped to point at the loop's centre, so the track
            // stays on its inner side.
            v->up = p.y > centre.y ? -Vec3::up() : Vec3::up();
            v->degree = 0.0f;
            v->bankUpdate();
            record(piece, v);
        }
    }
    piece.start_handle = s->bezier_f;
    return piece;
}

// The forward handle is kept horizontal and points against the exit handle; the rear handle keeps
// the exit's full direction.
RailVertexPtr enter_elevator_vertex(Vec3 pos, Vec3 exit_handle) {
    const Vec3 n = eng::normalize(exit_handle);
    auto v =
        std::make_shared<RailVertex>(pos, Vec3{-kShortHandle * n.x, 0.0f, -kShortHandle * n.z});
    v->bezier_r = n * kShortHandle;
    return v;
}

}  // namespace game::pieces
