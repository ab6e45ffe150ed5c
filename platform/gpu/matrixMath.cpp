/*
 * Implements the row-vector Matrix helpers on GLM. A row-major row-vector matrix holds the same 16
 * floats as GLM's column-major column-vector matrix, so toGlm and fromGlm copy bytes unchanged and
 * products are taken in reverse order on the GLM side. Quaternions convert field by field, because
 * glm::quat's constructor takes w first.
 */
#include "platform/gpu/matrixMath.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

// A row-vector matrix laid out row by row is the column-vector matrix GLM stores column by column.
glm::mat4 toGlm(const Matrix& m)
{
    glm::mat4 g;
    std::memcpy(&g[0][0], &m.m[0][0], sizeof m.m);
    return g;
}

Matrix fromGlm(const glm::mat4& g)
{
    Matrix m;
    std::memcpy(&m.m[0][0], &g[0][0], sizeof m.m);
    return m;
}

glm::quat toGlm(const Quaternion& q)
{
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quaternion fromGlm(const glm::quat& q)
{
    return Quaternion{q.x, q.y, q.z, q.w};
}

} // namespace

Matrix matrixIdentity()
{
    return Matrix{};
}

Matrix matrixMultiply(const Matrix& a, const Matrix& b)
{
    // Since GLM holds the transpose, (a x b) in row form is toGlm(b) * toGlm(a) in GLM form.
    return fromGlm(toGlm(b) * toGlm(a));
}

Matrix matrixTranspose(const Matrix& m)
{
    return fromGlm(glm::transpose(toGlm(m)));
}

bool matrixInverse(const Matrix& m, Matrix& out)
{
    const glm::mat4 g = toGlm(m);
    // Only an exact zero determinant is refused; nearly singular matrices are still inverted.
    if (glm::determinant(g) == 0.0f) {
        out = Matrix{};
        return false;
    }
    out = fromGlm(glm::inverse(g));
    return true;
}

Matrix matrixTranslation(float x, float y, float z)
{
    Matrix m;
    // Translation sits in the fourth row because a point is a row vector with w = 1.
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

Matrix matrixScaling(float x, float y, float z)
{
    Matrix m;
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    return m;
}

Matrix matrixRotationZ(float radians)
{
    Matrix m;
    const float c = std::cos(radians), s = std::sin(radians);
    m.m[0][0] = c;
    // Sends the x axis to (cos, sin): pi/2 maps (1, 0, 0) to (0, 1, 0).
    m.m[0][1] = s;
    m.m[1][0] = -s;
    m.m[1][1] = c;
    return m;
}

Matrix matrixRotationQuaternion(const Quaternion& q)
{
    return fromGlm(glm::mat4_cast(toGlm(q)));
}

Matrix matrixOrthoOffCenterLH(float l, float r, float b, float t, float zn, float zf)
{
    Matrix m;
    // With l = 0 and r = 800, x = 0 maps to 0 + 800/-800 = -1 and x = 800 maps to 2 - 1 = 1. Depth
    // zn maps to 0 and zf to 1.
    m.m[0][0] = 2.0f / (r - l);
    m.m[1][1] = 2.0f / (t - b);
    m.m[2][2] = 1.0f / (zf - zn);
    m.m[3][0] = (l + r) / (l - r);
    m.m[3][1] = (t + b) / (b - t);
    m.m[3][2] = zn / (zn - zf);
    return m;
}

Vector3 transformCoord(const Vector3& v, const Matrix& m)
{
    const glm::vec4 p = toGlm(m) * glm::vec4(v.x, v.y, v.z, 1.0f);
    // A w of 0 leaves the point undivided instead of dividing by zero.
    const float w = p.w == 0.0f ? 1.0f : p.w;
    return Vector3{p.x / w, p.y / w, p.z / w};
}

Quaternion quaternionNormalize(const Quaternion& q)
{
    return fromGlm(glm::normalize(toGlm(q)));
}

Quaternion quaternionMultiply(const Quaternion& a, const Quaternion& b)
{
    // Rotating by a then by b is b * a in the column-vector algebra.
    return fromGlm(toGlm(b) * toGlm(a));
}

Quaternion quaternionSlerp(const Quaternion& a, const Quaternion& b, float t)
{
    return fromGlm(glm::slerp(toGlm(a), toGlm(b), t));
}

} // namespace platform
