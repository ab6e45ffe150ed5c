#pragma once
// The characters on their own: their configuration files in a temporary data
// folder (no pictures, so nothing is drawn), a parent to hang them on, frames
// on a clock that moves a fixed step and the seeded generator. Where a
// character reaches the level or a table, a stand-in records the call.
#include "engine/base/cRandom.h"
#include "engine/config/cTextDocument.h"
#include "engine/core/resourceKinds.h"
#include "engine/files/testByteStream.h"
#include "engine/resources/cResourceInterface.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/timer/cTimer.h"
#include "game/cPlayerProfile.h"
#include "platform/clock/clock.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/characters/cScoreBoard.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/characters/sceneClockFixture.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/restaurantCodes.h"

#include <memory>
#include <string>
#include <vector>

namespace chartest {

// What the characters told the level, in order.
struct cCall {
    // The kind of call; for a sound it is the sound's path.
    std::string what;
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const cCall&) const = default;
};

// Lets gtest print a call as `what(a, b)`, so a log that differs from the expected one shows
// readable entries.
inline std::ostream& operator<<(std::ostream& out, const cCall& call)
{
    return out << call.what << "(" << call.a << ", " << call.b << ")";
}

using cCallLog = std::vector<cCall>;

// A waiter whose level, tables and upgrade are stand-ins.
class cTestWaiter : public cWaiter {
public:
    // The log is held by reference and must outlive the waiter.
    cTestWaiter(cWidget* parent, const cPoint& start, cCallLog& log) : cWaiter(parent, start), m_log(log) {}

    // The upgrade level the waiter reports; tests change it directly.
    int32_t level = 1;

protected:
    // Each table handed to this waiter must be a `cStation`, since both overrides below cast it to
    // one.
    void setTableAwaited(cClickTarget* table, bool awaited) override;
    int32_t getTableOrdersValue(cClickTarget* table) const override;
    void addServeScore(int32_t kind, const cPoint&) override { m_log.push_back({"serve", kind, 0}); }
    void addComboRating() override { m_log.push_back({"combo", 0, 0}); }
    void addCustomerScore(int32_t amount, const cPoint&) override { m_log.push_back({"money", amount, 0}); }
    void playSound(const char* path) override { m_log.push_back({path, 0, 0}); }
    // Only the reason is logged, as its integer value.
    void spawnRefusalMark(eRefusal reason, bool) override
    {
        m_log.push_back({"refused", static_cast<int32_t>(reason), 0});
    }
    int32_t getUpgradeLevel() const override { return level; }

private:
    cCallLog& m_log;
};

// A click target that offers a fixed offer and answers events as told.
class cStation : public cGameObject {
public:
    // Built with no parent, so the test owns it and decides its lifetime.
    cStation(eObjectKind kind, const cOffer& offer, const cPoint& stand) : cGameObject(nullptr), m_kind(kind)
    {
        setOffer(offer);
        setStandPoint(stand);
    }
    eObjectKind getKind() const override { return m_kind; }
    // Every event is recorded before the answer is chosen, even a refused one. Only a station with
    // `accept` set and `keepOffer` cleared reaches the base handling, where the offer can be given
    // up.
    eReply onEvent(const cEvent& event) override
    {
        received.push_back(event);
        if (!accept)
            return eReply::refused;
        if (keepOffer)
            return eReply::accepted;
        return cClickTarget::onEvent(event);
    }

    std::vector<cEvent> received;
    bool accept = true;
    // A station keeps offering after it is used (a refrigerator); a table's offer goes.
    bool keepOffer = true;
    // An order table's side.
    bool awaited = false;
    int32_t ordersValue = 0;

    // Virtual so a derived station can watch the waiter mark it awaited.
    virtual void setAwaited(bool on) { awaited = on; }

private:
    eObjectKind m_kind;
};

// Sets the station's flag, then logs 1 or 0.
inline void cTestWaiter::setTableAwaited(cClickTarget* table, bool awaited)
{
    static_cast<cStation*>(table)->setAwaited(awaited);
    m_log.push_back({"awaited", awaited ? 1 : 0, 0});
}

inline int32_t cTestWaiter::getTableOrdersValue(cClickTarget* table) const
{
    return static_cast<cStation*>(table)->ordersValue;
}

// Ends every line, the last one too, with a newline: {"[A]", "x=1"} gives "[A]\nx=1\n"; an empty
// list gives an empty string.
inline std::string iniOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class CharacterTest : public scenetest::SceneClockTest {
protected:
    // The order matters: configurations are written before the files are made, loaded before the
    // scene starts, and the manager learns the "ini" extension before any load.
    void SetUp() override
    {
        SceneClockTest::SetUp();
        writeConfig("Config/c_waiter.ini", waiterIni());
        writeConfig("Config/c_man_1.ini", customerIni());
        writeConfig("Config/c_girl_2.ini", customerIni());
        writeConfig("Config/o_price.ini", "[PENALTY]\npenalty_1=-20\npenalty_2=-30\n");
        writeConfig("Config/c_cook.ini", cookIni());
        // The effects the characters start.
        writeConfig("Config/fx_waiter_smoke.ini", "[BLACK]\nalpha=200\n[WHITE]\nalpha=120\n");
        writeConfig("Config/fx_waiter_star.ini", "[COMMON]\nanim_frame_count=1\nanim_length=0.3\n");
        writeConfig("Config/fx_flour.ini", "[COMMON]\nalpha=255\n");
        // Made after every writeConfig, so the file set holds all of them.
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        m_resources->registerExtension("ini", resourceIni);
        // Loads exactly the names writeConfig recorded, so a configuration written here but not
        // recorded would not be loaded.
        for (const std::string& name : m_configs)
            m_resources->load(cNarrowString(name), 1);
        startScene();
    }

    // Writes the file and records its name for the load in SetUp; calling it after SetUp writes it
    // but does not load it.
    void writeConfig(const std::string& name, const std::string& text)
    {
        filetest::writeBytes(data(name), filetest::iniBytes(text));
        m_configs.push_back(name);
    }

    // A waiter whose STAND_1 and STAND_2 each last 1 s for one cycle, while the plain STAND picks
    // between 2.9 and 3.1 s over two cycles.
    virtual std::string waiterIni() const
    {
        std::vector<std::string> lines = {
            "[COMMON]",
            "off_sprite=0,-60",
            "speed_move=200",
            "inc_speed_move=50",
            "inc_speed_move2=100",
            "[STAND]",
            "anim_length=1",
            "anim_frame_count=4",
            "anim_looped=0",
            "min_anim_time=2.9",
            "max_anim_time=3.1",
            "count_cycles=2",
            "off_right_hand=20,-40",
            "off_left_hand=-20,-40",
            "[STAND_1]",
            "min_anim_time=1",
            "max_anim_time=1",
            "count_cycles=1",
            "[STAND_2]",
            "min_anim_time=1",
            "max_anim_time=1",
            "count_cycles=1",
            "[STAND_WINK]",
            "anim_length=1",
            "anim_looped=0",
            "[STAND_TOWEL]",
            "anim_length=2",
            "anim_looped=0",
            "[STAND_FINGER]",
            "anim_length=1",
            "anim_looped=0",
            "[SLIDE]",
            "anim_length=0.5",
        };
        // One section for each of the eight run directions, each a four-frame half-second
        // animation with its own right-hand offset.
        for (const char* run : {"RUN_L", "RUN_DR", "RUN_D", "RUN_DL", "RUN_R", "RUN_UR", "RUN_U", "RUN_UL"}) {
            lines.push_back(std::string("[") + run + "]");
            lines.push_back("anim_length=0.5");
            lines.push_back("anim_frame_count=4");
            lines.push_back(std::string("off_right_hand=") + (run[4] == 'L' ? "-15" : "15") + ",-35");
        }
        return iniOf(lines);
    }
    // The six positions form two rows of three; wait_time=80 is long enough that a customer does
    // not leave during a short test.
    virtual std::string customerIni() const
    {
        return iniOf({
            "[COMMON]",
            "appear_time=0.5",
            "wait_time=80",
            "order_time=1",
            "disappear_time=0.5",
            "appear_distance=100",
            "appear_distance_time=0.5",
            "disappear_distance=100",
            "disappear_distance_time=0.5",
            "off_mood=0,-80",
            "min_anim_time=2",
            "max_anim_time=4",
            "position_1=300,300",
            "position_2=400,300",
            "position_3=500,300",
            "position_4=300,450",
            "position_5=400,450",
            "position_6=500,450",
            "highlight_alpha=200",
            "[STAND_HAPPY]",
            "anim_length=1",
            "anim_looped=0",
            "[STAND_ANGRY]",
            "anim_length=1",
            "anim_looped=0",
            "[ORDER]",
            "anim_length=1",
            "anim_looped=0",
            "[EXIT_HAPPY]",
            "anim_length=1",
            "anim_looped=0",
            "[MOOD]",
            "anim_frame_count=8",
            "anim_length=8",
            "anim_looped=0",
        });
    }
    // The cook shifts by off_for_cooking while it cooks; the two idle animations draw their delays
    // from different ranges.
    virtual std::string cookIni() const
    {
        return iniOf({
            "[COMMON]",
            "off_sprite=0,-50",
            "off_for_cooking=0,-10",
            "[STAND_WINK]",
            "anim_length=1",
            "anim_looped=0",
            "min_stand_anim_delay=2.5",
            "max_stand_anim_delay=4.9",
            "count_cycles=2,2",
            "[STAND_MUSIC]",
            "anim_length=2",
            "anim_looped=0",
            "min_stand_anim_delay=3",
            "max_stand_anim_delay=3",
            "count_cycles=1,1",
            "[STAND_THUMBS]",
            "anim_length=1",
            "anim_looped=0",
            "[COOKING_1]",
            "anim_length=1",
            "anim_looped=1",
        });
    }

    // Frames of `ms` milliseconds: the clock, then every object once.
    void frame(uint32_t ms = 20)
    {
        // The clock moves before any object updates, so every object in a frame sees the same
        // time.
        m_now += ms;
        m_timer->update();
        for (cWidget* object : m_updated)
            object->update();
        // Objects marked for later deletion during this frame's updates are removed before the
        // next frame.
        cLogicManager::sweepDeleteLater();
    }
    void frames(int count, uint32_t ms = 20)
    {
        for (int n = 0; n < count; ++n)
            frame(ms);
    }
    // Returns the 1-based number of the first frame after which `done` holds, or -1 when `limit`
    // frames pass without it; `done` is never checked before the first frame.
    template <class Done>
    int framesUntil(Done done, int limit = 10000, uint32_t ms = 20)
    {
        for (int n = 1; n <= limit; ++n) {
            frame(ms);
            if (done())
                return n;
        }
        return -1;
    }

    // A path document: the graph that the waiter walks.
    static std::unique_ptr<cTextDocument>
    pathDocument(const std::vector<std::pair<std::string, std::vector<std::string>>>& points)
    {
        // Points are named POINT_1, POINT_2, … in the order given, and each link becomes point_1,
        // point_2, … inside its point: {{"10,20", {"POINT_2"}}} gives
        // <POINT_1><position>10,20</position><point_1>POINT_2</point_1></POINT_1>.
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<paths>\n<PathPoints>\n";
        int n = 1;
        for (const auto& [position, links] : points) {
            const std::string name = "POINT_" + std::to_string(n++);
            text += "<" + name + "><position>" + position + "</position>";
            for (size_t k = 0; k < links.size(); ++k)
                text += "<point_" + std::to_string(k + 1) + ">" + links[k] + "</point_" + std::to_string(k + 1) + ">";
            text += "</" + name + ">\n";
        }
        text += "</PathPoints>\n</paths>\n";
        // The document is declared UTF-16, so the text is converted to UTF-16 before it is wrapped
        // as its byte stream.
        return std::make_unique<cTextDocument>("Packs/Paths/test.xml", 0,
                                               std::make_unique<cTestByteStream>(utf16Document(text)));
    }

    // The names loaded in SetUp, in writing order.
    std::vector<std::string> m_configs;
    // Updated each frame in this order and not owned here; a test must keep every object listed
    // alive as long as it stays in this list.
    std::vector<cWidget*> m_updated;
};

} // namespace chartest
