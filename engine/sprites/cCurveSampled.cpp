#include "engine/sprites/cCurveSampled.h"

#include "engine/base/conversions.h"
#include "engine/config/cTextNode.h"

#include <cmath>
#include <string>

namespace {

constexpr double samplesPerUnit = 50.0;
// Far beyond any drawn curve (20000 units of x at 50 samples each); a larger
// table would only come from a damaged file.
constexpr double maxSamples = 1 << 20;

struct cCurvePoint {
    cPoint position;
    cPoint leftAnchor;
    cPoint rightAnchor;
};

cPoint readPoint(const cTextNode& node, const wchar_t* name)
{
    cWideString text;
    node.getAttribute(text, name);
    cPoint point;
    stringToVector2(point, text);
    return point;
}

std::vector<cCurvePoint> readPoints(const cTextNode& element)
{
    cWideString text;
    element.getAttribute(text, L"point_count");
    uint32_t count = 0;
    text.toUInt(count);

    // Stops at the first missing point, so the count cannot run past the file.
    std::vector<cCurvePoint> points;
    for (uint64_t k = 1; k <= count; ++k) {
        cTextNode* node = nullptr;
        if (!element.findChild(cNarrowString("Point" + std::to_string(k)), node))
            throw "Cant't load the curve points.";
        points.push_back(
            {readPoint(*node, L"position"), readPoint(*node, L"left_anchor"), readPoint(*node, L"right_anchor")});
    }
    return points;
}

// Samples of the segment from a to b; none unless b lies right of a.
uint32_t segmentSamples(const cCurvePoint& a, const cCurvePoint& b)
{
    if (!(b.position.x > a.position.x))
        return 0;
    const double count = std::ceil(static_cast<double>(b.position.x - a.position.x) * samplesPerUnit);
    if (std::isnan(count) || count > maxSamples)
        throw "The curve has too many samples.";
    return static_cast<uint32_t>(count);
}

} // namespace

cCurveSampled::cCurveSampled(const cTextNode& element)
{
    const std::vector<cCurvePoint> points = readPoints(element);
    if (points.size() == 1)
        m_samples.push_back({points[0].position.x, points[0].position.y});
    if (points.size() < 2)
        return;

    std::vector<uint32_t> counts;
    double total = 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        counts.push_back(segmentSamples(points[i], points[i + 1]));
        total += counts.back();
        if (total > maxSamples)
            throw "The curve has too many samples.";
    }
    m_samples.reserve(static_cast<size_t>(total));

    // A sample left of the last one, or not a number, is dropped, which keeps
    // the table ordered for the search.
    const auto append = [this](float x, float y) {
        if (std::isnan(x) || std::isnan(y))
            return;
        if (m_samples.empty() || !(x < m_samples.back().x))
            m_samples.push_back({x, y});
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const cPoint p0 = points[i].position;
        const cPoint p1 = points[i].position + points[i].rightAnchor;
        const cPoint p2 = points[i + 1].position + points[i + 1].leftAnchor;
        const cPoint p3 = points[i + 1].position;
        const uint32_t s = counts[i];
        for (uint32_t j = 0; j < s; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(s);
            const float u = 1.0f - t;
            const float b0 = u * u * u, b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
            append(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y);
        }
    }
    const cPoint last = points.back().position;
    if (!std::isnan(last.x) && !std::isnan(last.y))
        m_samples.push_back({last.x, last.y});
    m_samples.shrink_to_fit();
}

float cCurveSampled::evaluate(float x) const
{
    const size_t m = m_samples.size();
    if (m == 0)
        return 0.0f;
    if (!(m_samples.front().x < x))
        return m_samples.front().y;
    // Also the answer at or past the end, so the search below always has a
    // sample right of x.
    if (!(x < m_samples.back().x))
        return m_samples.back().y;
    size_t lo = 0, hi = m;
    while (lo < hi - 1) {
        const size_t mid = (lo + hi) / 2;
        if (x < m_samples[mid].x)
            hi = mid;
        else
            lo = mid;
    }
    const cCurveSample& a = m_samples[lo];
    const cCurveSample& b = m_samples[hi];
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
}
