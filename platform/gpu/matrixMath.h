#pragma once
// Matrix and quaternion helpers in the row-vector convention of Matrix.
#include "platform/gpu/gpuTypes.h"

namespace platform {

Matrix matrixIdentity();
// a then b: p x (a x b).
Matrix matrixMultiply(const Matrix& a, const Matrix& b);
Matrix matrixTranspose(const Matrix& m);
// False (and the identity) when m cannot be inverted.
bool matrixInverse(const Matrix& m, Matrix& out);
Matrix matrixTranslation(float x, float y, float z);
Matrix matrixScaling(float x, float y, float z);
Matrix matrixRotationZ(float radians);
Matrix matrixRotationQuaternion(const Quaternion& q);
// Left-handed orthographic projection of a box onto depth 0..1.
Matrix matrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
Vector3 transformCoord(const Vector3& v, const Matrix& m);

Quaternion quaternionNormalize(const Quaternion& q);
// a then b.
Quaternion quaternionMultiply(const Quaternion& a, const Quaternion& b);
Quaternion quaternionSlerp(const Quaternion& a, const Quaternion& b, float t);

} // namespace platform
