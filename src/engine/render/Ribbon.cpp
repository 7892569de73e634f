/*
 * Builds the ribbon in two passes over the polyline: the first measures the running length at each
 * point, the second places a left and a right vertex there. Neighbouring pairs are then joined
 * into two triangles per segment. The result is appended to the output, so several lines can share
 * one vector, and a line of fewer than two points adds nothing.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/LineRenderer.h"

namespace eng {

void build_ribbon(const LineRenderer& line, Vec3 eye, std::vector<RibbonVertex>& out) {
    std::vector<Vec3> points = line.world_positions();
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;

    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + distance(points[i - 1], points[i]);
    }
    const float total = along.back();

    Vec3 last_side = Vec3::zero();
    std::vector<RibbonVertex> edge;  // left, right per point
    edge.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 prev = points[i > 0 ? i - 1 : i];
        const Vec3 next = points[i + 1 < points.size() ? i + 1 : i];
        Vec3 tangent = normalize(next - prev);
        // Where the path doubles back, as in A, B, A, the neighbours of B coincide and their
        // difference is zero; the direction to the next point stands in.
        if (tangent == Vec3::zero()) tangent = normalize(next - points[i]);
        Vec3 side = normalize(cross(tangent, eye - points[i]));
        // Seen end-on the side is undefined; keep the last good one.
        if (side == Vec3::zero()) side = last_side;
        last_side = side;
        // Points at lengths 0, 1 and 4 get t = 0, 0.25 and 1; a line without length stays at its
        // start values.
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const float half = lerp(line.start_width, line.end_width, t) * 0.5f;
        const Color c = lerp(line.start_colour, line.end_colour, t);
        edge.push_back({points[i] - side * half, c});
        edge.push_back({points[i] + side * half, c});
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const RibbonVertex& a = edge[2 * i];
        const RibbonVertex& b = edge[2 * i + 1];
        const RibbonVertex& c = edge[2 * i + 2];
        const RibbonVertex& d = edge[2 * i + 3];
        out.insert(out.end(), {a, c, b, b, c, d});
    }
}

}  // namespace eng
