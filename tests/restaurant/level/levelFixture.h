#pragma once
// A data folder with the restaurant's configuration and level documents, a
// player profile and statistics, and a frame clock that steps by a fixed time.
#include "engine/base/textHelpers.h"
#include "engine/timer/cTimer.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "game/gameFixture.h"
#include "restaurant/level/cLevel.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace leveltest {

using filetest::iniBytes;
using filetest::writeBytes;

// Every frame lasts `step` seconds.
class cFixedTimer : public cTimer {
public:
    const float& getFrameDelta() const override { return step; }
    const float& getScaledFrameDelta() const override { return step; }
    float step = 0.05f;
};

inline std::string utf16Document(const std::string& utf8)
{
    return "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(utf8)));
}

// A level document of the given Level_ node bodies.
inline std::string levelDocument(const std::vector<std::string>& levels)
{
    std::string text = "<pack>\n<count_levels>" + std::to_string(levels.size()) + "</count_levels>\n";
    for (size_t n = 1; n <= levels.size(); ++n)
        text += "<Level_" + std::to_string(n) + ">" + levels[n - 1] + "</Level_" + std::to_string(n) + ">\n";
    return utf16Document(text + "</pack>\n");
}

// One Human_ node.
inline std::string human(int m, int type, int order1, int order2, float time, float absTime)
{
    std::ostringstream out;
    out << "<Human_" << m << "><type>" << type << "</type><order_1>" << order1 << "</order_1><order_2>" << order2
        << "</order_2><time>" << time << "</time><abs_time>" << absTime << "</abs_time></Human_" << m << ">";
    return out.str();
}

inline std::string line(int n, const std::string& humans)
{
    return "<Line_" + std::to_string(n) + ">" + humans + "</Line_" + std::to_string(n) + ">";
}

inline std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(OVENRUSH_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const char* const samplePrices = R"([PRICE]
coffee_1=30
coffee_2=40
drink_1=10
drink_2=15
drink_3=20
drink_4=25
cake_1=20
cake_2=25
cake_3=30
cake_4=35
popcorn_1=25
popcorn_2=35
ice_cream_1_1=35
ice_cream_2_1=40
pizza_1_1=50
pizza_2_1=60
pizza_3_1=70
[NAME]
take="Order x"
deliver="Serve x"
money="Tip +"
[COMBO]
count_take=3
take_1=5
take_2=10
take_3=15
count_deliver=3
deliver_1=10
deliver_2=20
deliver_3=30
count_money=3
money_1=0
money_2=5
money_3=10
count_rating=2
rating_1=2
rating_2=4
[PENALTY]
penalty_1=-20
penalty_2=-30
)";

// What a level plays with when no characters are there: seated customers,
// their states, the waiter's hands and the stations, set by the test; the
// scores, messages and sounds are recorded.
class cTestLevel : public cLevel {
public:
    explicit cTestLevel(cWidget* parent = nullptr) : cLevel(parent) {}

    struct Score {
        std::wstring text;
        cPoint position;
        uint32_t color;
    };

    bool seated[7] = {};
    int32_t states[7] = {-1, -1, -1, -1, -1, -1, -1};
    eItemKind hands[2] = {eItemKind::none, eItemKind::none};
    int32_t ovenState = 0;
    int32_t coffeeState = 0;
    bool stations = true;
    bool effects = false;
    std::vector<Score> scores;
    std::vector<int32_t> messages;
    std::vector<std::string> sounds;

    void seat(int32_t table, int32_t state)
    {
        seated[table] = true;
        states[table] = state;
    }
    void leave(int32_t table)
    {
        seated[table] = false;
        states[table] = -1;
    }

protected:
    bool isCustomerSeated(int32_t table) const override { return table >= 1 && table <= 6 && seated[table]; }
    int32_t getCustomerState(int32_t table) const override { return table >= 1 && table <= 6 ? states[table] : -1; }
    eItemKind getHandItem(int32_t hand) const override { return hands[hand ? 1 : 0]; }
    int32_t getOvenState(int32_t) const override { return ovenState; }
    int32_t getCoffeeWorkState() const override { return coffeeState; }
    bool hasObject(eObjectKind kind, int32_t number) const override
    {
        return stations || cLevel::hasObject(kind, number);
    }
    bool areEffectsAlive() const override { return effects; }
    void showFlyScore(const cWideString& text, const cPoint& position, uint32_t color) override
    {
        scores.push_back({text.str(), position, color});
    }
    void showMessage(int32_t kind, const cPoint&) override { messages.push_back(kind); }
    void playSound(const char* path) override { sounds.emplace_back(path); }
};

class LevelTest : public gametest::GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // The effects the level and the tables start read these.
        for (const char* effect : {"Config/fx_money.ini", "Config/fx_fly_score.ini", "Config/fx_message.ini"})
            writeConfig(effect, "[COMMON]\n");
        writeConfig("Config/o_price.ini", samplePrices);
    }
    void TearDown() override
    {
        m_statistics.reset();
        m_profile.reset();
        GameDataTest::TearDown();
    }

    // The file manager lists the data folder when it starts: it starts again
    // after every new file, and the configuration written so far is loaded.
    void writeConfig(const std::string& name, const std::string& text)
    {
        writeBytes(data(name), iniBytes(text));
        if (std::find(m_configs.begin(), m_configs.end(), name) == m_configs.end())
            m_configs.push_back(name);
        restartEngine();
    }
    void restartEngine()
    {
        stopEngine();
        startEngine();
        for (const std::string& name : m_configs)
            m_resources->load(cNarrowString(name), 11);
    }
    void writeLevels(const std::vector<std::string>& world1,
                     const std::vector<std::string>& world2 = {"<num_graphics_set>2</num_graphics_set>"})
    {
        writeBytes(data("Packs/1/pack.orp"), levelDocument(world1));
        writeBytes(data("Packs/2/pack.orp"), levelDocument(world2));
        restartEngine();
    }
    // A profile at that level; only a saving profile plays the tutorials.
    cPlayerProfile& startProfile(int32_t level, bool saving = false)
    {
        m_statistics.reset();
        m_profile.reset();
        m_profile = std::make_unique<cPlayerProfile>(saving, cNarrowString());
        m_profile->setLevel(level);
        m_statistics = std::make_unique<cStatistics>();
        return *m_profile;
    }
    void frames(cLevel& level, int count)
    {
        for (int i = 0; i < count; ++i)
            level.update();
    }

    cFixedTimer m_timer;
    std::vector<std::string> m_configs;
    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cStatistics> m_statistics;
};

} // namespace leveltest
