/*
 * Tests cCurve reading a UTF-16 XML document into named cCurveSampled functions, which hold
 * samples along x and evaluate by interpolating between them. readCurves wraps a body in a Curves
 * element with the given count. point and curve build numbered Point and Curve elements, and
 * anchors are given as offsets from the point's position. Names are looked up ignoring case.
 */
#include "engine/files/testByteStream.h"
#include "engine/sprites/cCurve.h"
#include "engine/sprites/cCurveSampled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The count is passed as text so that values no number type in the test could hold can be written.
std::unique_ptr<cCurve> readCurves(const std::string& body, const char* count = "1")
{
    const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Curves count=\"") + count +
                             "\">" + body + "</Curves>";
    return std::make_unique<cCurve>("curves.crv", 6, std::make_unique<cTestByteStream>(utf16Document(text)));
}

std::string point(int k, const char* position, const char* left = "0,0", const char* right = "0,0")
{
    return "<Point" + std::to_string(k) + " position=\"" + position + "\" left_anchor=\"" + left +
           "\" right_anchor=\"" + right + "\"/>";
}

std::string curve(int k, const char* name, long long count, const std::string& points)
{
    return "<Curve" + std::to_string(k) + " name=\"" + name + "\" point_count=\"" + std::to_string(count) + "\">" +
           points + "</Curve" + std::to_string(k) + ">";
}

// Throws with the name, so a missing or non-sampled curve fails the test visibly instead of being
// dereferenced.
const cCurveSampled& sampled(const cCurve& file, const char* name)
{
    const auto* function = dynamic_cast<const cCurveSampled*>(file.find(name));
    if (!function)
        throw std::runtime_error(std::string("no curve ") + name);
    return *function;
}

// Only const char* errors are caught, so any other kind of throw escapes and fails the test.
std::string loadError(const std::string& body, const char* count = "1")
{
    try {
        readCurves(body, count);
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(Curve, StraightLineIsSampledAndInterpolated)
{
    // With dx = 2 there are ceil(50 × 2) = 100 samples plus the last point, 101 in all. y = 2x,
    // and x outside [0, 2] takes the end values.
    const auto file = readCurves(curve(1, "Line", 2, point(1, "0,0") + point(2, "2,4")));
    EXPECT_EQ(file->getKind(), resourceCurve);
    const cCurveSampled& line = sampled(*file, "line");
    EXPECT_EQ(line.samples().size(), 101u) << "ceil(50 * dx) samples plus the last point";
    EXPECT_TRUE(line.hasPoints());
    EXPECT_FLOAT_EQ(line.firstX(), 0.0f);
    EXPECT_FLOAT_EQ(line.lastX(), 2.0f);

    struct Case {
        float x;
        float y;
    };
    const Case cases[] = {{-5.0f, 0.0f},    {0.0f, 0.0f}, {0.5f, 1.0f},  {1.234f, 2.468f},
                          {1.999f, 3.998f}, {2.0f, 4.0f}, {100.0f, 4.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(line.evaluate(c.x), c.y, 1e-4f) << c.x;
}

TEST(Curve, BezierSamplesFollowTheControlPoints)
{
    // P0 (0,0), P1 (0.5,0), P2 (1,1), P3 (1,1): at t = 1/2, x = 0.6875 and y = 0.5.
    const auto file = readCurves(curve(1, "EaseIn", 2, point(1, "0,0", "0,0", "0.5,0") + point(2, "1,1")));
    // With dx = 1 there are 50 samples plus 1, so sample 25 is t = 1/2. There x = (0 + 3 × 0.5 + 3
    // × 1 + 1) / 8 = 0.6875.
    const cCurveSampled& ease = sampled(*file, "EASEIN");
    ASSERT_EQ(ease.samples().size(), 51u);
    EXPECT_FLOAT_EQ(ease.samples()[25].x, 0.6875f);
    EXPECT_FLOAT_EQ(ease.samples()[25].y, 0.5f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.6875f), 0.5f);
    for (size_t i = 1; i < ease.samples().size(); ++i)
        EXPECT_LE(ease.samples()[i - 1].x, ease.samples()[i].x);
}

TEST(Curve, FewPointsAndNamesAndNumbering)
{
    // With a count of 8, Curve9 is not read, and "Curve05" is not taken as number 5. A name
    // repeated in another case keeps the lower number, and an empty name cannot be found. A
    // zero-point curve evaluates to 0, and a one-point curve is constant.
    const auto file = readCurves(
        curve(1, "One", 1, point(1, "3,7")) + curve(2, "None", 0, "") + curve(3, "Twice", 1, point(1, "0,1")) +
            curve(4, "twice", 1, point(1, "0,2")) + curve(6, "Gap", 1, point(1, "0,6")) +
            curve(7, "", 1, point(1, "0,7")) + curve(9, "Over", 1, point(1, "0,9")) +
            "<Curve05 name=\"Padded\" point_count=\"0\"/>" +
            "<Curve8 name=\"Point\" point_count=\"1\"><Point1 position=\"1,2\"/><Point1 position=\"5,5\"/></Curve8>",
        "8");
    const cCurveSampled& one = sampled(*file, "oNe");
    for (float x : {-1.0f, 3.0f, 10.0f})
        EXPECT_FLOAT_EQ(one.evaluate(x), 7.0f);
    const cCurveSampled& none = sampled(*file, "none");
    EXPECT_FALSE(none.hasPoints());
    EXPECT_FLOAT_EQ(none.evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(sampled(*file, "TWICE").evaluate(0.0f), 1.0f) << "the lower number wins";
    EXPECT_FLOAT_EQ(sampled(*file, "gap").evaluate(0.0f), 6.0f) << "a missing number is skipped";
    EXPECT_EQ(file->find("over"), nullptr) << "numbers above the count are not read";
    EXPECT_EQ(file->find("padded"), nullptr);
    EXPECT_EQ(file->find(""), nullptr);
    EXPECT_FLOAT_EQ(sampled(*file, "point").evaluate(0.0f), 2.0f) << "the first point element of a number is used";
}

TEST(Curve, BackwardSamplesAreDropped)
{
    // The second segment bends left of its start before going right.
    const auto file =
        readCurves(curve(1, "Loop", 3, point(1, "0,0") + point(2, "1,1", "0,0", "-3,0") + point(3, "2,0")));
    const cCurveSampled& loop = sampled(*file, "loop");
    for (size_t i = 1; i < loop.samples().size(); ++i)
        ASSERT_LE(loop.samples()[i - 1].x, loop.samples()[i].x) << i;
    for (float x = 0.0f; x <= 2.0f; x += 0.01f)
        EXPECT_TRUE(std::isfinite(loop.evaluate(x))) << x;
    EXPECT_FLOAT_EQ(loop.evaluate(2.0f), 0.0f);
}

TEST(Curve, DamagedFiles)
{
    struct Case {
        std::string body;
        const char* count;
        const char* error;
    };
    // A missing Point2 and a count far above the points given both fail loading the points. A span
    // of 30000 would need 1,500,000 samples, and two segments covering the same span fail as well.
    const Case cases[] = {
        {curve(1, "Gap", 3, point(1, "0,0") + point(3, "1,1")), "1", "Cant't load the curve points."},
        {curve(1, "Short", 4000000000, point(1, "0,0")), "1", "Cant't load the curve points."},
        {curve(1, "Wide", 2, point(1, "0,0") + point(2, "30000,1")), "1", "The curve has too many samples."},
        {curve(1, "Far", 2, point(1, "-3e38,0") + point(2, "3e38,1")), "1", "The curve has too many samples."},
        {curve(1, "Many", 3, point(1, "0,0") + point(2, "15000,1") + point(3, "30000,1")), "1",
         "The curve has too many samples."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.body, c.count), c.error) << c.body;

    // Anchors that overflow make samples that are not numbers; they are dropped.
    const auto file =
        readCurves(curve(1, "Nan", 2, point(1, "0,0", "0,0", "3e38,3e38") + point(2, "1,3e38", "-3e38,3e38")));
    const cCurveSampled& nan = sampled(*file, "nan");
    for (const cCurveSample& s : nan.samples())
        EXPECT_FALSE(std::isnan(s.x) || std::isnan(s.y));
    EXPECT_FALSE(std::isnan(nan.evaluate(0.5f)));

    // An unclosed element throws a cNarrowString that names a line.
    try {
        readCurves("<Curve1>", "1");
        FAIL();
    } catch (const cNarrowString& text) {
        EXPECT_NE(text.str().find(" line "), std::string::npos);
    }
    // A huge count with few curves is quick.
    EXPECT_NE(readCurves(curve(1, "A", 1, point(1, "0,1")), "4294967295")->find("a"), nullptr);
}

} // namespace
