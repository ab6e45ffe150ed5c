/*
 * Tests cXFile, which parses a model file beginning with an xof header, in text or binary form,
 * into a tree of cXObject values. It also tests the template readers (readMesh,
 * readFrameTransformMatrix, readAnimationKey, readAnimationOptions) that turn those objects into
 * mesh, matrix and animation data. Parsing reports faults rather than throwing: complete() is
 * false, the objects read before the fault are kept, and error() names the reason. The template
 * readers instead throw cXFileError on data that does not fit. A name in braces is a reference
 * that resolves to the named object's node, and cBinaryWriter builds binary files token by token.
 */
#include "platform/xfile/cXFile.h"
#include "platform/xfile/xfileTemplates.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The size is passed explicitly, so the text may hold any bytes.
cXFile parse(const std::string& text)
{
    return cXFile::parse(text.data(), text.size());
}

// One text file that exercises every reader. It has a template declaration to skip, a top-level
// Material, and a Frame with a matrix, a four-cornered mesh and a child frame. It also has an
// animation set whose Animation refers to Arm by name. Vertex 3 is coloured 1.0, 0.5, 0.0, 1.0,
// and the skin offset moves by -1, -2, -3.
const char* const model = R"(xof 0303txt 0032
// templates are skipped
template Vector { <3D82AB5E-62DA-11cf-AB39-0020AF71E433> FLOAT x; FLOAT y; FLOAT z; }
Material Red { 1.0;0.0;0.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "red.png"; } }
Frame Body {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,30,1;; }
  Mesh Quad {
    4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;;
    1; 4;0,1,3,2;;
    MeshNormals { 1; 0;0;-1;; 1; 4;0,0,0,0;; }
    MeshTextureCoords { 4; 0;0;, 1;0;, 0;1;, 1;1;; }
    MeshVertexColors { 1; 3;1.0;0.5;0.0;1.0;;; }
    MeshMaterialList { 1; 1; 0;; {Red} }
    SkinWeights { "Body"; 2; 0,1; 1.0,0.5; 1,0,0,0, 0,1,0,0, 0,0,1,0, -1,-2,-3,1;; }
  }
  Frame Arm { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; } }
}
AnimationSet Walk {
  Animation { {Arm} AnimationKey { 0; 2; 0;4;1,0,0,0;;, 20;4;0.5,0.5,0.5,0.5;;; } AnimationOptions { 1; 0; } }
}
)";

TEST(XFileReader, ObjectsComeInFileOrderWithReferencesResolved)
{
    const cXFile file = parse(model);
    ASSERT_TRUE(file.complete()) << file.error();
    // Three top-level objects: the template declaration adds none.
    ASSERT_EQ(file.objects().size(), 3u);
    EXPECT_EQ(file.objects()[0]->templateName(), "Material");
    const cXObject& frame = *file.objects()[1];
    EXPECT_EQ(frame.templateName(), "Frame");
    EXPECT_EQ(frame.name(), "Body");
    ASSERT_EQ(frame.children().size(), 3u);
    EXPECT_EQ(frame.children()[0].object->templateName(), "FrameTransformMatrix");
    EXPECT_EQ(frame.children()[1].object->name(), "Quad");
    EXPECT_EQ(frame.children()[2].object->name(), "Arm");

    // The matrix comes back as 16 floats in file order, so [12] to [14] hold the translation 10,
    // 20, 30.
    const auto m = readFrameTransformMatrix(*frame.children()[0].object);
    EXPECT_EQ(m[12], 10.0f);
    EXPECT_EQ(m[14], 30.0f);

    const cXObject& animation = *file.objects()[2]->children().at(0).object;
    // An object written without a name has an empty one.
    EXPECT_EQ(animation.name(), "");
    ASSERT_EQ(animation.children().size(), 3u);
    EXPECT_TRUE(animation.children()[0].isReference);
    // The reference resolves to the very object Arm is, not to a copy.
    EXPECT_EQ(animation.children()[0].object, frame.children()[2].object);
    const XAnimationKey key = readAnimationKey(*animation.children()[1].object);
    EXPECT_EQ(key.type, 0u);
    ASSERT_EQ(key.keys.size(), 2u);
    EXPECT_EQ(key.keys[1].time, 20u);
    EXPECT_EQ(key.keys[1].values.size(), 4u);
    const XAnimationOptions options = readAnimationOptions(*animation.children()[2].object);
    EXPECT_EQ(options.openClosed, 1u);
    EXPECT_EQ(options.positionQuality, 0u);
}

TEST(XFileReader, MeshWithNormalsCoordinatesColoursMaterialsAndWeights)
{
    const cXFile file = parse(model);
    ASSERT_TRUE(file.complete()) << file.error();
    const MeshData mesh = readMesh(*file.objects()[1]->children()[1].object);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[3].position.x, 1.0f);
    EXPECT_EQ(mesh.vertices[3].position.y, 1.0f);
    // The four-cornered face becomes a fan of two triangles.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 3, 0, 3, 2}));
    // Each triangle takes its face's material index, and the one face split in two gives two
    // entries of 0.
    EXPECT_EQ(mesh.attributes, (std::vector<uint32_t>{0, 0}));
    EXPECT_TRUE(mesh.hasNormals && mesh.hasTexCoords && mesh.hasColors);
    // There is one normal, and the face's four corners all use it, so every vertex gets 0, 0, -1.
    EXPECT_EQ(mesh.vertices[2].normal.z, -1.0f);
    EXPECT_EQ(mesh.vertices[1].u, 1.0f);
    // The colour is packed as alpha, red, green, blue in bytes, with 0.5 becoming 0x80. Vertices
    // the colour list leaves out stay opaque white.
    EXPECT_EQ(mesh.vertices[3].color, 0xFFFF8000u);
    EXPECT_EQ(mesh.vertices[0].color, 0xFFFFFFFFu);
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_EQ(mesh.materials[0].material.diffuse.r, 1.0f);
    EXPECT_EQ(mesh.materials[0].textureFile, "red.png");
    ASSERT_EQ(mesh.bones.size(), 1u);
    EXPECT_EQ(mesh.bones[0].name, "Body");
    EXPECT_EQ(mesh.bones[0].vertices, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(mesh.bones[0].weights[1], 0.5f);
    // Row 3 of the bone's offset holds the translation, so [3][1] is the file's -2.
    EXPECT_EQ(mesh.bones[0].offset.m[3][1], -2.0f);
}

// A damaged file keeps the objects read before the fault and says where it stopped.
std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, which the binary form of the files needs.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Exporters write the declarations of every template they use before the data.
TEST(XFileReader, TemplateDeclarationsInEveryFormAreSkipped)
{
    // The exported file declares its templates before the four objects.
    const cXFile exported = parse(readFile(OVENRUSH_SOURCE_DIR "/tests/fixtures/models/exported_skin.x"));
    ASSERT_TRUE(exported.complete()) << exported.error();
    ASSERT_EQ(exported.objects().size(), 4u);
    EXPECT_EQ(exported.objects()[2]->templateName(), "Frame");
    EXPECT_EQ(exported.objects()[3]->name(), "Kick");

    const std::string header = "xof 0303txt 0032\n";
    const std::string data = "Frame A { }";
    // Declaration forms that must be skipped: arrays sized by numbers or by members, open lists
    // with and without spaces, restricted lists with and without ids, members of other template
    // types, an empty body and a binary member. Each leaves exactly the one Frame.
    for (const char* declaration : {
             "template Grid { <00000000-0000-0000-0000-000000000001> array FLOAT cells[4][4]; }",
             "template List { <2> DWORD n; array Vector items[n]; array DWORD pairs[n][2]; }",
             "template Open { <3> [...] }",
             "template Open2 { <3> [ ... ] }",
             "template Some { <4> DWORD x; [Mesh <3D82AB44-62DA-11cf-AB39-0020AF71E433>, Frame] }",
             "template Some2 { <5> [Frame <3D82AB46-62DA-11cf-AB39-0020AF71E433>] }",
             "template Ref { <6> Matrix4x4 frameMatrix; ColorRGBA colour; STRING name; }",
             "template Plain { <7> }",
             "template Binary { <8> BINARY data; [Mesh] }",
         }) {
        const cXFile file = parse(header + declaration + "\n" + data);
        EXPECT_TRUE(file.complete()) << declaration << ": " << file.error();
        EXPECT_EQ(file.objects().size(), 1u) << declaration;
    }
    // Each of these declarations is malformed: an open bracket not closed, a stray close, nested
    // brackets, braces inside, and a second template starting before the first is closed. Each
    // stops with an error that mentions the template.
    for (const char* broken : {
             "template T { <1> [... }",
             "template T { <1> ] }",
             "template T { <1> [[...]] }",
             "template T { <1> { } }",
             "template T { <1> [Mesh] template U { } }",
         }) {
        const cXFile file = parse(header + broken + "\n" + data);
        EXPECT_FALSE(file.complete()) << broken;
        EXPECT_NE(file.error().find("template"), std::string::npos) << broken << ": " << file.error();
    }
    // Brackets and dots are declaration marks only.
    EXPECT_FALSE(parse(header + "Frame A { [1] }").complete());
    // Dots outside a template declaration are rejected in the same way as the brackets above.
    EXPECT_FALSE(parse(header + "Frame A { ... }").complete());
}

// The whole model files the fuzzer starts from, in text and binary form, nested,
// as an exporter writes them and as the sample data has its figure: each reads
// whole.
TEST(XFileReader, TheSeedModelFilesReadWhole)
{
    // Counts the files read, so that a folder with too few seeds fails the check below instead of
    // passing with little or nothing tested.
    size_t read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OVENRUSH_SOURCE_DIR "/fuzz/corpus/models_xfile")) {
        const cXFile file = parse(readFile(entry.path()));
        EXPECT_TRUE(file.complete()) << entry.path() << ": " << file.error();
        EXPECT_FALSE(file.objects().empty()) << entry.path();
        ++read;
    }
    EXPECT_GE(read, 5u) << "the seed models were not found";
}

TEST(XFileReader, DamagedFilesStopWithAReason)
{
    struct Case {
        const char* name;
        std::string text;
        size_t objectsKept;
        const char* reason;
    };
    const std::string header = "xof 0303txt 0032\n";
    // A file cut inside Frame B keeps Frame A, so one object is kept. A reference from inside A to
    // A itself fails because A is not yet a known object while its own body is being read.
    const Case cases[] = {
        {"empty", "", 0, "header"},
        {"compressed form", "xof 0303tzip0032", 0, "compressed"},
        {"cut inside an object", header + "Frame A { }\nFrame B { FrameTransformMatrix { 1,2", 1, "not closed"},
        {"unknown reference", header + "Frame A { {Nowhere} }", 0, "Nowhere"},
        {"reference to itself", header + "Frame A { {A} }", 0, "unknown object 'A'"},
        {"bad character", header + "Frame A { 1; @ }", 0, "unexpected character"},
        {"string not closed", header + "Frame A { \"abc", 0, "string"},
        {"template not closed", header + "template T { <1> DWORD x;", 0, "template"},
    };
    for (const Case& c : cases) {
        const cXFile file = parse(c.text);
        EXPECT_FALSE(file.complete()) << c.name;
        EXPECT_EQ(file.objects().size(), c.objectsKept) << c.name;
        EXPECT_NE(file.error().find(c.reason), std::string::npos) << c.name << ": " << file.error();
    }
    // 200 frames are opened and none are closed; the parser gives up with a nesting error before
    // it reaches the end.
    std::string deep = header;
    for (int i = 0; i < 200; ++i)
        deep += "Frame {";
    const cXFile file = parse(deep);
    EXPECT_NE(file.error().find("nested too deeply"), std::string::npos) << file.error();
}

TEST(XFileReader, TemplatesRejectDataThatDoesNotFit)
{
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // Each text parses cleanly, and only readMesh rejects it. In the first case, 1000 vertices are
    // announced but only one follows. In the materials case, two materials are announced and none
    // are listed. In the normals case, there are zero normal faces for one mesh face. 1e300 is
    // beyond what a float can hold.
    const Case cases[] = {
        {"vertex count beyond the data", "Mesh { 1000; 0;0;0;; 0;; }", "runs past the end"},
        {"face names a missing vertex", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }", "out of range"},
        {"negative count", "Mesh { -1; }", "whole number"},
        {"string where a number belongs", "Mesh { \"x\"; }", "whole number"},
        {"too many vertices", "Mesh { 70000; }", "more than 65535"},
        {"weights name a missing vertex",
         "Mesh { 1; 0;0;0;; 0;; SkinWeights { \"B\"; 1; 5; 1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } }", "out of range"},
        {"material index beyond the list",
         "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 4;; } }", "material 4"},
        {"materials announced but missing",
         "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 2; 1; 0;; } }", "2 materials"},
        {"normal faces do not match", "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 0;; } }",
         "normals name 0 faces"},
        {"float out of range", "Mesh { 1; 1e300;0;0;; 0;; }", "range of a float"},
    };
    for (const Case& c : cases) {
        const cXFile file = parse(std::string("xof 0303txt 0032\n") + c.text);
        ASSERT_TRUE(file.complete()) << c.name << ": " << file.error();
        try {
            readMesh(*file.objects().at(0));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const cXFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // An animation key announcing 4000000000 keys with no data after it makes the reader throw.
    const cXFile keys = parse("xof 0303txt 0032\nAnimationKey { 0; 4000000000; }");
    EXPECT_THROW(readAnimationKey(*keys.objects().at(0)), cXFileError);
}

// The binary form: 16-bit token codes with their data, numbers in lists.
class cBinaryWriter {
public:
    // The 16-byte header comes first, so the first token starts at byte 16.
    cBinaryWriter() : m_bytes("xof 0303bin 0032") {}
    cBinaryWriter& code(uint16_t c)
    {
        // A token code is two bytes, low byte first.
        put(c, 2);
        return *this;
    }
    cBinaryWriter& name(const std::string& text)
    {
        // A name is code 1, a four-byte length, and then the bytes with no terminator.
        code(1).put(uint32_t(text.size()), 4);
        m_bytes += text;
        return *this;
    }
    cBinaryWriter& string(const std::string& text)
    {
        // A string is code 2, a length and the bytes, and it is always followed by code 20.
        code(2).put(uint32_t(text.size()), 4);
        m_bytes += text;
        return code(20);
    }
    cBinaryWriter& open() { return code(10); }
    cBinaryWriter& close() { return code(11); }
    cBinaryWriter& integers(const std::vector<uint32_t>& values)
    {
        // A list is its code, a four-byte count and then four bytes per value: code 6 for
        // integers, code 7 for floats.
        code(6).put(uint32_t(values.size()), 4);
        for (uint32_t v : values)
            put(v, 4);
        return *this;
    }
    cBinaryWriter& floats(const std::vector<float>& values)
    {
        // Floats are stored as their 32-bit bit patterns, low byte first.
        code(7).put(uint32_t(values.size()), 4);
        for (float f : values)
            put(std::bit_cast<uint32_t>(f), 4);
        return *this;
    }
    cBinaryWriter& guid()
    {
        code(5);
        // Sixteen bytes stand in for an id; only the template that holds it uses one, and that
        // template is skipped.
        m_bytes += std::string(16, '\x11');
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    // Writes the low bytes of value, least significant first. With bytes = 2, only the low 16 bits
    // are written.
    cBinaryWriter& put(uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_bytes.push_back(char(value >> (8 * i)));
        return *this;
    }
    std::string m_bytes;
};

TEST(XFileReader, TheBinaryFormGivesTheSameObjects)
{
    cBinaryWriter w;
    // A template (code 31) with its id and one member; the parser skips it, so only two objects
    // remain.
    w.code(31).name("Header").open().guid().name("WORD").name("major").code(20).close(); // a template, skipped
    w.name("Frame").name("Body").open();
    w.name("FrameTransformMatrix").open().floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}).close();
    // Three vertices, then the face list {1, 3, 0, 1, 2}: one face with three corners 0, 1, 2. The
    // mesh stays open, so SkinWeights becomes its child.
    w.name("Mesh").name("Tri").open().integers({3}).floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).integers({1, 3, 0, 1, 2});
    // The integers give one vertex, vertex 2. The floats give its weight of 0.5 followed by the 16
    // values of the offset matrix.
    w.name("SkinWeights")
        .open()
        .string("Body")
        .integers({1, 2})
        .floats({0.5f, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})
        .close();
    // Closes the mesh and then Body.
    w.close().close();
    // The braces opened straight after Animation, with the name Body inside, form a reference to
    // the Body frame.
    w.name("AnimationSet").name("Nod").open().name("Animation").open().open().name("Body").close();
    // The integers give type 2, one key, time 10 and three values; the floats give the values 7,
    // 8, 9. The closes end the key, the Animation and the set.
    w.name("AnimationKey").open().integers({2, 1, 10, 3}).floats({7, 8, 9}).close().close().close();

    // Parsed from the built bytes directly, with their exact size.
    const cXFile file = cXFile::parse(w.bytes().data(), w.bytes().size());
    ASSERT_TRUE(file.complete()) << file.error();
    ASSERT_EQ(file.objects().size(), 2u);
    const cXObject& frame = *file.objects()[0];
    EXPECT_EQ(frame.name(), "Body");
    EXPECT_EQ(readFrameTransformMatrix(*frame.children()[0].object)[13], 5.0f);
    const MeshData mesh = readMesh(*frame.children()[1].object);
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(mesh.bones.size(), 1u);
    EXPECT_EQ(mesh.bones[0].name, "Body");
    EXPECT_EQ(mesh.bones[0].weights[0], 0.5f);
    const cXObject& animation = *file.objects()[1]->children()[0].object;
    // The binary reference resolves to the top-level frame, as in the text form.
    EXPECT_EQ(animation.children()[0].object, &frame);
    const XAnimationKey key = readAnimationKey(*animation.children()[1].object);
    EXPECT_EQ(key.type, 2u);
    EXPECT_EQ(key.keys.at(0).time, 10u);
    EXPECT_EQ(key.keys[0].values[2], 9.0f);

    // Cut anywhere, the binary form stops with a reason.
    for (size_t cut = 17; cut < w.bytes().size(); cut += 7) {
        // Prefixes from byte 17 on, in steps of 7, all stop incomplete, including cuts in the
        // middle of a count or a value.
        const cXFile part = cXFile::parse(w.bytes().data(), cut);
        EXPECT_FALSE(part.complete()) << cut;
    }
    cBinaryWriter bad;
    // 99 is not a known token code, and the error names the number it found.
    bad.code(99);
    EXPECT_NE(cXFile::parse(bad.bytes().data(), bad.bytes().size()).error().find("unknown binary token 99"),
              std::string::npos);
}

} // namespace
