/*
 * Tests a 2D sprite's transform, per-vertex colour and alpha, loading from ini sections and XML
 * nodes, frame animations and screen shift. The helper apply maps a point through a 3×3 row-vector
 * matrix. The helpers ini and xml wrap text as a UTF-16 in-memory stream, and thrownFrameError
 * turns narrow or wide C-string throws into a std::string. Geometry setters only take effect when
 * refreshGeometry rebuilds the render block, so tests read the transform and vertex colours from
 * that call's result.
 */
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sprites/cShiftSource.h"
#include "engine/sprites/testSprite.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// Points are treated as row vectors, so row 2 holds the translation. For example, an identity
// matrix with m[2] = {100, 50} maps (1, 0) to (101, 50).
cPoint apply(const float (&m)[3][3], const cPoint& p)
{
    return {p.x * m[0][0] + p.y * m[1][0] + m[2][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1]};
}

// Each \n becomes \r\n before UTF-16 encoding, so the ini reader sees CRLF line ends.
std::unique_ptr<cIniFile> ini(const std::string& lines)
{
    std::string text;
    for (char c : lines) {
        if (c == '\n')
            text.push_back('\r');
        text.push_back(c);
    }
    return std::make_unique<cIniFile>("test.ini", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

// Unlike ini, the text is encoded as given, with no line-end change.
std::unique_ptr<cTextDocument> xml(const std::string& text)
{
    return std::make_unique<cTextDocument>("test.xml", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

// The cases fit a transform that scales and turns about position plus origin, then moves back by
// the origin. With origin (4, 0), the pivot is (104, 50): scaling by 2 leaves 104 there, and the
// -4 shift gives 100. A quarter turn maps the offset (1, 0) to (0, 1), which is clockwise with y
// pointing down.
TEST(Sprite, TransformPivotsAboutPositionPlusOrigin)
{
    const struct {
        const char* name;
        cPoint origin;
        cPoint scale;
        float degrees;
        uint32_t flags;
        cPoint in, out;
    } cases[] = {
        {"plain", {0, 0}, {1, 1}, 0, transformCentered, {101, 50}, {101, 50}},
        {"origin shifts left", {10, 0}, {1, 1}, 0, transformCentered, {100, 50}, {90, 50}},
        {"scale", {0, 0}, {2, 2}, 0, transformCentered, {101, 51}, {102, 52}},
        {"quarter turn is clockwise on screen", {0, 0}, {1, 1}, 90, transformCentered, {101, 50}, {100, 51}},
        {"scaled, then turned", {0, 0}, {2, 3}, 90, transformCentered, {101, 50}, {100, 52}},
        {"mirror_y flips x", {0, 0}, {1, 1}, 0, transformCentered | transformMirrorY, {101, 51}, {99, 51}},
        {"mirror_x flips y", {0, 0}, {1, 1}, 0, transformCentered | transformMirrorX, {101, 51}, {101, 49}},
        {"pivot on the origin", {4, 0}, {2, 2}, 0, transformCentered, {104, 50}, {100, 50}},
    };
    for (const auto& c : cases) {
        cTestSprite sprite;
        sprite.setPosition({100, 50});
        sprite.setTransformOrigin(c.origin);
        sprite.setScaleXY(c.scale);
        sprite.setRotation(c.degrees);
        // All flags are cleared before the case's flags are set, so the sprite's default flags
        // cannot leak into a case.
        sprite.setTransformFlag(~0u, false);
        sprite.setTransformFlag(c.flags, true);
        const cPoint p = apply(sprite.refreshGeometry().transform, c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.out.y, 1e-4) << c.name;
    }
}

TEST(Sprite, SettersTakeEffectAtTheNextRefresh)
{
    cTestSprite sprite;
    sprite.refreshGeometry();
    // Radians are kept as degrees, so π reads back as 180.
    sprite.setRotationRadians(3.14159265f);
    EXPECT_NEAR(sprite.getRotation(), 180.0f, 1e-3);
    EXPECT_NEAR(sprite.getRotationRadians(), 3.14159265f, 1e-5);
    const cPoint turned = apply(sprite.refreshGeometry().transform, {1, 0});
    EXPECT_NEAR(turned.x, -1.0f, 1e-5) << "the transform follows the new angle at the next refresh";

    // Position reaches the children at once.
    cTestSprite parent;
    // The child is made with the parent pointer and is not deleted here.
    auto* child = new cTestSprite(&parent);
    child->setPosition({5, 5});
    // Moving the parent from (0, 0) to (10, -2) shifts the child by the same amount, from (5, 5)
    // to (15, 3). moveBy then adds one more unit.
    parent.setPosition({10, -2});
    EXPECT_FLOAT_EQ(child->getPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(child->getPosition().y, 3.0f);
    parent.moveBy({1, 1});
    EXPECT_FLOAT_EQ(child->getPosition().x, 16.0f);
}

TEST(Sprite, ColoursAndAlphasPerVertex)
{
    cTestSprite sprite;
    // Sprite-wide alpha and colour set all four vertices.
    sprite.setAlpha(128);
    sprite.setColor(0x00FF00);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sprite.getVertexAlpha(i), 128);
        EXPECT_EQ(sprite.getVertexColor(i), 0x00FF00u);
    }
    sprite.setVertexColor(2, 0x123456);
    sprite.setVertexAlpha(3, 7);
    const cRenderBlock& block = sprite.refreshGeometry();
    // In the block, alpha joins the colour as the top byte: 128 is 0x80, giving 0x8000FF00. Vertex
    // 3's alpha of 7 gives 0x07.
    EXPECT_EQ(block.vertices[0].color, 0x8000FF00u);
    EXPECT_EQ(block.vertices[2].color, 0x80123456u);
    EXPECT_EQ(block.vertices[3].color, 0x0700FF00u);

    // Indices above 3 read 0 and change nothing.
    sprite.setVertexAlpha(7, 1);
    sprite.setVertexColor(4, 0xFFFFFF);
    sprite.setVertexOffset(9, {1, 1});
    EXPECT_EQ(sprite.getVertexColor(4), 0u);
    EXPECT_EQ(sprite.getVertexAlpha(5), 0);
    EXPECT_FLOAT_EQ(sprite.getVertexOffset(9).x, 0.0f);
    // This block was built before the out-of-range calls, and the last vertex still holds its
    // earlier colour.
    EXPECT_EQ(block.vertices[3].color, 0x0700FF00u);
}

TEST(Sprite, IniSectionLoadsEveryKeyAndKeepsDefaults)
{
    // Vertex keys are numbered from 0, so vertex1_color is index 1. Layer keys are numbered from
    // 1: texture2_rect is layer 1, and an unnumbered anim_ or texture_ key is layer 0.
    const auto file = ini("[Coin]\nvisible=1\ndeep=3\nposition=10,20\ntransform_origin=2,3\nangle=45\n"
                          "alpha=128\nvertex2_alpha=7\ncolor=255,128,0\nvertex1_color=0,0,255\n"
                          "mirror_x=1\ncentered=0\nuse_filtering=1\nmultiplier=4\nvertex3_offset=1.5,-2\n"
                          "anim_frame_count=8\nanim_length=2\nanim_looped=0\nanim_frame_size=64,32\n"
                          "texture2_rect=10,20,50,60\n"
                          "[Plain]\nvisible=0\n");
    cTestSprite sprite;
    sprite.readParams(*file, cWideString(L"Coin"));
    EXPECT_TRUE(sprite.isVisible());
    // The draw set is keyed by depth, serial and sprite, so the loaded deep value of 3 places the
    // sprite in it.
    EXPECT_EQ(cLogicManager::drawSet().count({3.0f, sprite.getSerial(), &sprite}), 1u) << "shown at its loaded depth";
    EXPECT_FLOAT_EQ(sprite.getPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(sprite.getPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(sprite.getTransformOrigin().y, 3.0f);
    EXPECT_FLOAT_EQ(sprite.getScale().x, 1.0f) << "a missing scale keeps (1, 1)";
    EXPECT_FLOAT_EQ(sprite.getRotation(), 45.0f);
    EXPECT_EQ(sprite.getVertexAlpha(0), 128);
    EXPECT_EQ(sprite.getVertexAlpha(2), 7);
    // The colour key's 255,128,0 are packed as 0xFF8000.
    EXPECT_EQ(sprite.getVertexColor(0), 0xFF8000u);
    EXPECT_EQ(sprite.getVertexColor(1), 0x0000FFu);
    EXPECT_TRUE(sprite.testTransformFlag(transformMirrorX));
    EXPECT_FALSE(sprite.testTransformFlag(transformMirrorY | transformCentered));
    // centered=0 clears that flag, and use_filtering=1 leaves spriteUseFiltering as the only
    // sprite flag.
    EXPECT_EQ(sprite.getFlags(), uint32_t(spriteUseFiltering));
    EXPECT_EQ(sprite.getMultiplier(), 4u);
    EXPECT_FLOAT_EQ(sprite.getVertexOffset(3).y, -2.0f);
    EXPECT_EQ(sprite.getLayerFrameCount(0), 8u);
    EXPECT_FLOAT_EQ(sprite.getLayerLength(0), 2.0f);
    EXPECT_FALSE(sprite.getLayerLooped(0));
    EXPECT_FLOAT_EQ(sprite.getLayerFrameSize(0).y, 32.0f);
    EXPECT_FLOAT_EQ(sprite.getLayerTextureRect(1).m_rightBottom.y, 60.0f);
    EXPECT_FLOAT_EQ(sprite.getLayerTextureRect(0).m_rightBottom.x, 0.0f);

    // A section without the keys: hidden, depth back to 0, opaque white again.
    sprite.readParams(*file, cWideString(L"Plain"));
    EXPECT_FALSE(sprite.isVisible());
    // Loading visible=0 takes the sprite out of the draw set.
    EXPECT_TRUE(cLogicManager::drawSet().empty());
    EXPECT_FLOAT_EQ(sprite.getDepth(), 0.0f);
    // Missing alpha and colour reset every vertex to opaque white, 0xFFFFFFFF.
    EXPECT_EQ(sprite.refreshGeometry().vertices[1].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(sprite.getPosition().x, 10.0f) << "missing geometry keys keep the current values";
}

// Unlike an ini section, a node resets what it lacks: scale becomes 0, and every transform flag
// not named is cleared, including the mirror_x set beforehand.
TEST(Sprite, DocumentNodeLoadsWithItsOwnDefaults)
{
    const auto doc = xml("<Sprite><visible>0</visible><deep>2.5</deep><position>4,5</position>"
                         "<mirror_y>1</mirror_y><color>1,2,3</color><anim2_frame_count>3</anim2_frame_count>"
                         "<texture_rect>1,2,3,4</texture_rect></Sprite>");
    cTestSprite sprite;
    sprite.setTransformFlag(transformMirrorX, true);
    sprite.readNodeParams(*doc);
    EXPECT_FALSE(sprite.isVisible());
    EXPECT_FLOAT_EQ(sprite.getDepth(), 2.5f);
    EXPECT_FLOAT_EQ(sprite.getPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(sprite.getScale().x, 0.0f) << "a node without scale gives scale 0";
    EXPECT_FALSE(sprite.testTransformFlag(transformMirrorX | transformCentered)) << "missing flags are cleared";
    EXPECT_TRUE(sprite.testTransformFlag(transformMirrorY));
    // A single colour key sets all vertices, so vertex 3 also reads 0x010203.
    EXPECT_EQ(sprite.getVertexColor(3), 0x010203u);
    EXPECT_EQ(sprite.getLayerFrameCount(1), 3u);
    EXPECT_FLOAT_EQ(sprite.getLayerTextureRect(0).m_rightBottom.y, 4.0f);
}

TEST(Sprite, AnimationDescriptionsReadFromBothSources)
{
    const auto file = ini("[Fx]\npicture=Sprites/Spark.png\nanim_length=1.5\nanim_frame_size=16,16\n");
    const auto doc = xml("<Fx><anim_looped>0</anim_looped><anim_frame_count>6</anim_frame_count></Fx>");
    cTestSprite sprite;
    cAnimationDescription d;
    d.frameCount = 9;
    // The ini form keeps any field whose key is missing, so the preset frame count of 9 survives.
    sprite.readAnimationParams(*file, cWideString(L"Fx"), d);
    EXPECT_EQ(d.picture.str(), "Sprites/Spark.png");
    EXPECT_FLOAT_EQ(d.length, 1.5f);
    EXPECT_EQ(d.frameCount, 9u) << "a missing value keeps the field";
    EXPECT_TRUE(d.looped);
    // The node form empties a missing picture but keeps the other missing fields, such as the
    // frame size of 16.
    sprite.readAnimationParams(*doc, d);
    EXPECT_EQ(d.picture.str(), "") << "a missing picture gives an empty name";
    EXPECT_FALSE(d.looped);
    EXPECT_EQ(d.frameCount, 6u);
    EXPECT_FLOAT_EQ(d.frameSize.x, 16.0f);
}

// Eight frames over 2 seconds gives 0.25 seconds per frame, and each start time snaps down to its
// frame's start. For example, 40% is 0.8 seconds, which lies in frame 4 starting at 0.75. A time
// of 0.3 snaps to 0.25, and -0.1 is -0.4 frames, truncated to 0.
TEST(Sprite, StartingAnAnimationSnapsToTheStartOfAFrame)
{
    cAnimationDescription d;
    d.picture = "sprites/coin.png";
    d.frameCount = 8;
    d.length = 2.0f;
    d.looped = true;
    const struct {
        int32_t origin;
        float value;
        float time;
    } cases[] = {
        {originStart, 0.0f, 0.0f},
        {originEnd, 0.0f, 2.0f},
        {originPercent, 50.0f, 1.0f},
        {originPercent, 40.0f, 0.75f},
        {originTime, 0.3f, 0.25f},
        {originCurrent, 0.0f, 1.0f},
        // Just before 0 the frame's whole part, towards zero, is still the first frame.
        {originTime, -0.1f, 0.0f},
    };
    for (const auto& c : cases) {
        cTestSprite sprite;
        sprite.setLayerLength(0, 2.0f);
        sprite.setLayerTime(0, 5.0f); // looped: the current time wraps to 1.0
        sprite.startLayerAnimation(0, d, c.origin, c.value);
        EXPECT_FLOAT_EQ(sprite.getLayerTime(0), c.time) << c.origin << " " << c.value;
        // Starting layer 0 sets the sprite's main texture to the animation's picture.
        EXPECT_EQ(sprite.getMainTexture().str(), "sprites/coin.png");
        EXPECT_EQ(sprite.getLayerFrameCount(0), 8u);
    }

    cTestSprite second;
    d.frameSize = {32, 32};
    // Frames count from 1, so 100% lands on the last frame, 8. Other layers keep their default
    // frame count of 1.
    second.startLayerAnimation(1, d, originPercent, 100.0f);
    EXPECT_EQ(second.getLayerFrame(1), 8u);
    EXPECT_FLOAT_EQ(second.getLayerFrameSize(1).x, 32.0f);
    EXPECT_EQ(second.getTexture(1).str(), "sprites/coin.png");
    EXPECT_EQ(second.getLayerFrameCount(0), 1u) << "layer 0 untouched";

    // A zero length starts at the first frame, with no division by zero.
    d.length = 0.0f;
    cTestSprite still;
    // With zero length, any start time gives frame 1 at time 0.
    still.startLayerAnimation(0, d, originTime, 3.0f);
    EXPECT_EQ(still.getLayerFrame(0), 1u);
    EXPECT_FLOAT_EQ(still.getLayerTime(0), 0.0f);
}

// Returns the thrown text, whether it is a narrow or a wide C string. Each wide character is
// narrowed by plain conversion, and other exception types propagate.
std::string thrownFrameError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const char* text) {
        return text;
    } catch (const wchar_t* text) {
        return std::string(text, text + std::wcslen(text));
    }
    return "(nothing thrown)";
}

TEST(Sprite, BadFramesAndOriginsFailAndChangeNothing)
{
    cTestSprite sprite;
    sprite.setLayerFrameCount(0, 8);
    sprite.setLayerLength(0, 2.0f);
    sprite.setLayerFrame(0, 3);
    const std::string frameError = "New value of animation frame is incorrect.";
    // Valid frames run from 1 to the frame count, so 10 and 0 fail, and the frame stays at 3.
    EXPECT_EQ(thrownFrameError([&] { sprite.setLayerFrame(0, 10); }), frameError);
    EXPECT_EQ(thrownFrameError([&] { sprite.setLayerFrame(0, 0); }), frameError);
    EXPECT_EQ(sprite.getLayerFrame(0), 3u);
    // With a frame count of 0, no frame is valid, not even 1.
    sprite.setLayerFrameCount(0, 0);
    EXPECT_EQ(thrownFrameError([&] { sprite.setLayerFrame(0, 1); }), frameError);

    cAnimationDescription d;
    d.picture = "other.png";
    d.frameCount = 4;
    d.length = 1.0f;
    // Origins outside the known set, such as -1 and 5, are rejected before the description is
    // applied.
    for (int32_t origin : {-1, 5})
        EXPECT_EQ(thrownFrameError([&] { sprite.startLayerAnimation(0, d, origin, 0.0f); }),
                  "Bad animation origin has been specified.");
    EXPECT_EQ(sprite.getMainTexture().str(), "") << "nothing changed before the failure";
    EXPECT_EQ(sprite.getLayerFrameCount(0), 0u);
    // A start beyond the new animation fails after taking it over.
    EXPECT_EQ(thrownFrameError([&] { sprite.startLayerAnimation(0, d, originTime, 1e30f); }), frameError);
    EXPECT_EQ(thrownFrameError([&] { sprite.startLayerAnimation(0, d, originTime, -1.0f); }), frameError);
}

// Always reports a shift of (3, -4), so the propagated values can be checked exactly.
class cFixedShift : public cShiftSource {
public:
    cPoint getScreenShift() const override { return {3, -4}; }
};

// A shift source set on the parent reaches a child that already exists, and the child's refreshed
// block carries the shift.
TEST(Sprite, ShiftSourceReachesChildrenAndTheBlock)
{
    cFixedShift shift;
    cTestSprite parent;
    auto* child = new cTestSprite(&parent);
    parent.setShiftSource(&shift);
    EXPECT_EQ(child->getShiftSource(), &shift);
    EXPECT_FLOAT_EQ(child->refreshGeometry().screenShift.y, -4.0f);

    cTestSprite copy;
    // Copying a render block also carries its screen shift over to the other sprite.
    copy.copyRenderBlock(child->refreshGeometry());
    EXPECT_FLOAT_EQ(copy.getScreenShift().x, 3.0f);
}

} // namespace
