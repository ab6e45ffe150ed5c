#pragma once
// Value types of the GPU device: colours, matrices, formats and state names.
#include "platform/gpu/pixelBoxes.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

using Color = uint32_t; // ARGB, alpha in the top byte

// Failures of the device and of the image decoders.
class cGpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Row-vector convention: a point p becomes p x M; m[row][column].
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Material {
    ColorValue diffuse{1, 1, 1, 1}, ambient{1, 1, 1, 1}, specular{1, 1, 1, 1}, emissive{1, 1, 1, 1};
    float power = 1.0f;
};

// A directional light: the direction the light travels, in world space.
struct Light {
    ColorValue diffuse{1, 1, 1, 1}, ambient{1, 1, 1, 1};
    Vector3 direction{0, 0, 1};
    float range = 1000.0f;
};

enum class BackBufferFormat { r5g6b5, x8r8g8b8 };
enum class DepthFormat { d16, d32 };

struct PresentParams {
    uint32_t width = 800;
    uint32_t height = 600;
    bool windowed = true;
    bool vsync = false;
    BackBufferFormat backBuffer = BackBufferFormat::x8r8g8b8;
    DepthFormat depth = DepthFormat::d32;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0, bitsPerPixel = 0;
};

enum class DeviceState { ok, lost, notReset };

// Flags of cDevice::clear.
constexpr uint32_t clearTarget = 1;
constexpr uint32_t clearDepth = 2;

// Vertex layout bits, in memory order: position (3 floats), normal (3 floats), diffuse (ARGB), texture sets.
constexpr uint32_t vfPosition = 0x001;
constexpr uint32_t vfNormal = 0x002;
constexpr uint32_t vfDiffuse = 0x004;
constexpr uint32_t vfTex1 = 0x100;
constexpr uint32_t vfTex2 = 0x200;
constexpr uint32_t vfSprite = vfPosition | vfDiffuse | vfTex2; // the 32-byte sprite vertex
constexpr uint32_t vfPositionColor = vfPosition | vfDiffuse; // the fade quad's vertex

constexpr uint32_t vertexTexSets(uint32_t format)
{
    return (format >> 8) & 0xF;
}
constexpr uint32_t vertexStride(uint32_t format)
{
    return ((format & vfPosition) ? 12u : 0u) + ((format & vfNormal) ? 12u : 0u) + ((format & vfDiffuse) ? 4u : 0u) +
           8u * vertexTexSets(format);
}

enum class PrimitiveType { triangleList, triangleStrip };
enum class BlendFactor {
    zero,
    one,
    srcColor,
    invSrcColor,
    srcAlpha,
    invSrcAlpha,
    destAlpha,
    invDestAlpha,
    destColor,
    invDestColor
};
enum class BlendOp { add, subtract, revSubtract, min, max };
enum class CompareFunc { never, less, equal, lessEqual, greater, notEqual, greaterEqual, always };
enum class CullMode { none, clockwise, counterClockwise };
enum class FillMode { point, wireframe, solid };
enum class TextureOp { disable, selectArg1, selectArg2, modulate, add };
enum class TextureArg { diffuse, current, texture, textureFactor };
enum class TextureFilter { point, linear };
enum class TextureAddress { wrap, clamp };
enum class TransformKind { world, view, projection };

// What the device has asked the driver to make since it began. A software driver compiles
// a program for each pipeline state it has not drawn with before, so a stretch of play
// that adds to none of these makes, compiles and loads nothing on the way.
struct GpuWork {
    uint64_t textures = 0;
    uint64_t buffers = 0;
    uint64_t programs = 0;
    uint64_t drawStates = 0;
    // Filled in by the presenter's count (cPresenter::presents, copies): presents that showed
    // something, and the copies they handed the window, whether the window system then copies
    // them or swaps.
    uint64_t presents = 0;
    uint64_t presentCopies = 0;
};

// Whether two plain records hold the same bytes: what GL was last sent against what is asked.
template <class T>
bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace platform
