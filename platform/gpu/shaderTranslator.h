#pragma once
// Translates version 1.0/1.1 vertex-shader token streams into GLSL 1.20 vertex shaders.
// Inputs follow the sprite vertex: register 0 position, 5 diffuse colour, 7 and 8 the two texture sets.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Constant registers a shader can address.
constexpr uint32_t shaderConstantCount = 96;

struct ShaderTranslation {
    bool ok = false;
    std::string glsl; // when ok
    std::string error; // when not
};

// data: the token stream as stored in a file (little-endian 32-bit words), size in bytes.
ShaderTranslation translateVertexShader(const uint8_t* data, size_t size);

} // namespace platform
