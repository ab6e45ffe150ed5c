// Writes the sample 3D model and vertex shader into the data folder:
//   Models/figure.x   a flat figure of two skinned parts in the text model format: a red body
//                     square (bone "Body") and a blue arm (bone "Arm"), lying in front of the body
//                     where they overlap, with the animation set "Wave": the body slides right and
//                     grows, the arm turns a quarter round, and back (keys at 0, 50 and 100);
//   Shaders/plain.sh  a version 1.1 vertex shader that projects the sprite vertex with c0..c3 and
//                     passes its colour and both texture coordinates on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct cVertex {
    float x, y, z;
    uint32_t bone; // 0 body, 1 arm
};

// Corners of a rectangle as two triangles' worth of vertices (four, drawn as one quad face).
void rectangle(std::vector<cVertex>& out, float x0, float y0, float x1, float y1, float z, uint32_t bone)
{
    out.push_back({x0, y0, z, bone});
    out.push_back({x1, y0, z, bone});
    out.push_back({x1, y1, z, bone});
    out.push_back({x0, y1, z, bone});
}

std::string matrixText(float tx, float ty, float tz)
{
    std::ostringstream s;
    s << "1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, " << tx << "," << ty << "," << tz << ",1.0";
    return s.str();
}

std::string modelText()
{
    // Screen pixels, y downwards. The arm lies at z 5, further than the body at z 0, so the
    // greater-or-equal depth test keeps it in front where the two overlap, though it is drawn first.
    std::vector<cVertex> v;
    rectangle(v, 0, -6, 40, 6, 5, 1); // arm, from its shoulder at (0, 0) to the right
    rectangle(v, -20, -20, 20, 20, 0, 0); // body
    std::ostringstream s;
    s << "xof 0303txt 0032\n"
      << "// The sample figure: written by modelgen.\n"
      << "Frame Root {\n"
      << "  FrameTransformMatrix { " << matrixText(0, 0, 0) << ";; }\n"
      << "  Frame Body {\n"
      << "    FrameTransformMatrix { " << matrixText(0, 0, 0) << ";; }\n"
      << "    Frame Arm {\n"
      << "      FrameTransformMatrix { " << matrixText(10, 0, 0) << ";; }\n"
      << "    }\n"
      << "  }\n"
      << "  Mesh Figure {\n"
      << "    " << v.size() << ";\n";
    for (size_t i = 0; i < v.size(); ++i)
        s << "    " << v[i].x << ";" << v[i].y << ";" << v[i].z << ";" << (i + 1 < v.size() ? "," : ";") << "\n";
    s << "    2;\n    4;0,1,2,3;,\n    4;4,5,6,7;;\n";
    s << "    MeshNormals { 1; 0.0;0.0;-1.0;; 2; 4;0,0,0,0;, 4;0,0,0,0;; }\n";
    s << "    MeshVertexColors {\n      " << v.size() << ";\n";
    for (size_t i = 0; i < v.size(); ++i)
        s << "      " << i << ";" << (v[i].bone ? "0.0;0.0;1.0;1.0" : "1.0;0.0;0.0;1.0") << ";;"
          << (i + 1 < v.size() ? "," : ";") << "\n";
    s << "    }\n";
    s << "    MeshMaterialList { 1; 2; 0, 0;;\n"
      << "      Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
      << "    }\n";
    s << "    XSkinMeshHeader { 1; 1; 2; }\n";
    const char* bones[2] = {"Body", "Arm"};
    // Offsets take the mesh into each bone's space: the inverse of the bone's bind world.
    const float offsetX[2] = {0, -10};
    for (uint32_t b = 0; b < 2; ++b) {
        std::vector<size_t> members;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].bone == b)
                members.push_back(i);
        s << "    SkinWeights {\n      \"" << bones[b] << "\";\n      " << members.size() << ";\n      ";
        for (size_t i = 0; i < members.size(); ++i)
            s << members[i] << (i + 1 < members.size() ? "," : ";\n      ");
        for (size_t i = 0; i < members.size(); ++i)
            s << "1.0" << (i + 1 < members.size() ? "," : ";\n");
        s << "      " << matrixText(offsetX[b], 0, 0) << ";;\n    }\n";
    }
    s << "  }\n}\n";

    // Keys: rotation (type 0, stored w, x, y, z as exporters write it: the turn's conjugate in
    // row vectors, so z -half turns the arm towards +y, down the screen), scale (1), position (2).
    const float half = std::sqrt(0.5f);
    s << "AnimationSet Wave {\n"
      << "  Animation {\n    { Body }\n"
      << "    AnimationKey { 1; 3; 0;3;1.0,1.0,1.0;;, 50;3;1.5,1.5,1.0;;, 100;3;1.0,1.0,1.0;;; }\n"
      << "    AnimationKey { 2; 3; 0;3;0.0,0.0,0.0;;, 50;3;30.0,0.0,0.0;;, 100;3;0.0,0.0,0.0;;; }\n"
      << "    AnimationOptions { 1; 0; }\n"
      << "  }\n"
      << "  Animation {\n    { Arm }\n"
      << "    AnimationKey { 0; 3; 0;4;1.0,0.0,0.0,0.0;;, 50;4;" << half << ",0.0,0.0," << -half
      << ";;, 100;4;1.0,0.0,0.0,0.0;;; }\n"
      << "    AnimationKey { 2; 1; 0;3;10.0,0.0,0.0;;; }\n"
      << "  }\n"
      << "}\n";
    return s.str();
}

// Version 1.1 tokens: m4x4 oPos, v0, c0; mov oD0, v5; mov oT0, v7; mov oT1, v8.
std::vector<uint32_t> shaderTokens()
{
    enum : uint32_t { input = 1, constant = 2, rastOut = 4, attrOut = 5, texOut = 6 };
    auto dst = [](uint32_t type, uint32_t index) { return 0x80000000u | type << 28 | 0xFu << 16 | index; };
    auto src = [](uint32_t type, uint32_t index) { return 0x80000000u | type << 28 | 0xE4u << 16 | index; };
    constexpr uint32_t opMov = 1, opM4x4 = 20;
    return {0xFFFE0101u,   opM4x4,          dst(rastOut, 0), src(input, 0), src(constant, 0),
            opMov,         dst(attrOut, 0), src(input, 5),   opMov,         dst(texOut, 0),
            src(input, 7), opMov,           dst(texOut, 1),  src(input, 8), 0x0000FFFFu};
}

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: modelgen DATA_FOLDER\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    std::string shader;
    for (uint32_t word : shaderTokens())
        for (int i = 0; i < 4; ++i)
            shader.push_back(static_cast<char>(word >> (8 * i)));
    if (!write(data / "Models" / "figure.x", modelText()) || !write(data / "Shaders" / "plain.sh", shader)) {
        std::cerr << "modelgen: cannot write into " << data << "\n";
        return 1;
    }
    return 0;
}
