#pragma once
// A one-dimensional function y = f(x) read from a curve file.

class cCurveFunction {
public:
    virtual bool hasPoints() const = 0;
    virtual float firstX() const = 0;
    virtual float lastX() const = 0;
    virtual float evaluate(float x) const = 0;
    virtual ~cCurveFunction() = default;
};
