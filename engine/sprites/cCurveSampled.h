#pragma once
// A curve of cubic Bézier segments, sampled once into (x, y) pairs with x
// never decreasing; evaluation searches the table and interpolates linearly.
#include "engine/sprites/cCurveFunction.h"

#include <vector>

class cTextNode;

struct cCurveSample {
    float x = 0.0f;
    float y = 0.0f;
};

class cCurveSampled : public cCurveFunction {
public:
    // Samples the points of a curve element; throws when a point is missing.
    explicit cCurveSampled(const cTextNode& element);

    bool hasPoints() const override { return !m_samples.empty(); }
    float firstX() const override { return m_samples.empty() ? 0.0f : m_samples.front().x; }
    float lastX() const override { return m_samples.empty() ? 0.0f : m_samples.back().x; }
    float evaluate(float x) const override;

    const std::vector<cCurveSample>& samples() const { return m_samples; }

private:
    std::vector<cCurveSample> m_samples;
};
