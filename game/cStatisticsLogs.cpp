// The five logs of cStatistics: 8-bit text, one line feed after every line.
#include "game/cStatistics.h"

#include "engine/log/gameLog.h"
#include "engine/storage/cFileManager.h"
#include "game/cPlayerProfile.h"
#include "platform/fs/folders.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// The cap on a folder's leading number. Each digit step is clamped to it, so value * 10 + 9 stays
// far inside int64_t however long the run of digits, and largest + 1 is at most 1000000001.
constexpr int64_t largestFolderNumber = 1000000000;

// The number the name starts with; -1 without a leading digit.
int64_t leadingNumber(const std::string& name)
{
    // A name without a leading digit gives -1, which never beats the starting largest of 0, so
    // such folders leave the numbering alone.
    if (name.empty() || name[0] < '0' || name[0] > '9')
        return -1;
    int64_t value = 0;
    // Reads digits up to the first other character: "07_level_03_x" gives 7.
    for (size_t i = 0; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        value = std::min(value * 10 + (name[i] - '0'), largestFolderNumber);
    return value;
}

std::string twoDigits(int64_t value)
{
    char text[24];
    // Pads to at least two digits: 7 gives "07" and 123 stays "123". 24 characters hold any long
    // long.
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

} // namespace

// A disabled statistics and a folder that cannot be made both skip every log but still reach
// reset(). The mood and rating texts use up their lists, so each is built once per level.
void cStatistics::writeLogs()
{
    if (m_enabled && makeLevelFolder()) {
        writeLog("level.log", levelLogText());
        writeLog("mood.log", moodLogText());
        writeLog("rating.log", ratingLogText());
        writeLog("combo.log", comboLogText());
        if (getPlayerProfile())
            writeLog("upgrades.log", upgradesLogText());
    }
    reset();
}

// The next number is one more than the largest any folder starts with, so
// no folder is used twice, also past 99.
bool cStatistics::makeLevelFolder()
{
    cFileManager* files = getFileManager();
    // No file manager, or a common folder that cannot be written, means no logs; writeLogs then
    // goes straight to the reset.
    if (!files || !files->isCommonWritable())
        return false;
    const std::string common = files->getCommonFolder().str();
    const std::string statistics = common + "Statistics";
    int64_t largest = 0;
    bool present = false;
    // Only the entry named Statistics counts. present is true only when that entry is a folder, so
    // a plain file of that name leaves the numbering at 1.
    for (const platform::FolderEntry& entry : platform::listFolder(common)) {
        if (entry.name != "Statistics")
            continue;
        // As the saves, logs and settings do, a link is not followed: the logs
        // would land wherever it points.
        if (entry.isLink) {
            gameLogOnce("statistics link", cNarrowString("  statistics folder \"" + statistics +
                                                         "\" is a link; the statistics are not written"));
            return false;
        }
        present = entry.isFolder;
    }
    // Hidden entries (leading '.') and non-folders are skipped. With no Statistics folder yet,
    // largest stays 0 and the first folder is numbered 01.
    if (present)
        for (const platform::FolderEntry& entry : platform::listFolder(statistics))
            if (entry.isFolder && !entry.name.empty() && entry.name[0] != '.')
                largest = std::max(largest, leadingNumber(entry.name));

    // Example: folders 03_level_01 and 12_level_02 exist and level 4 is lost. largest is 12, which
    // gives "<common>Statistics/13_level_04_x"; a won level stores an empty result and gets no
    // suffix.
    std::string folder = statistics + "/" + twoDigits(largest + 1) + "_level_" + twoDigits(m_level);
    if (!m_result.empty())
        folder += "_" + m_result.str();
    // Its outcome is not checked; whether the logs can be written is decided by the creation of
    // the level folder below.
    platform::createFolder(statistics);
    if (!platform::createFolder(folder)) {
        gameLog(cNarrowString("  statistics folder \"" + folder + "\" cannot be created"));
        return false;
    }
    // writeLog builds every path from m_levelFolder, so it is set only once the folder exists and
    // before any log is written.
    m_levelFolder = folder;
    return true;
}

void cStatistics::writeLog(const char* name, const std::string& text) const
{
    const std::string path = m_levelFolder.str() + "/" + name;
    try {
        // A createFile that throws and a short write both end in one log line; writeLogs still
        // tries the remaining logs.
        const std::unique_ptr<cStream> file = getFileManager()->createFile(cNarrowString(path));
        if (file->write(text.data(), static_cast<uint32_t>(text.size())) == text.size())
            return;
    } catch (const std::string&) {
    }
    gameLog(cNarrowString("  statistics log \"" + path + "\" cannot be written"));
}

std::string cStatistics::levelLogText() const
{
    const cPlayerProfile* profile = getPlayerProfile();
    std::ostringstream text;
    text << "user_name = " << m_userName.str() << "\n"
         << "date = " << m_date.str() << "\n"
         << "time = " << m_time.str() << "\n"
         << "\n"
         << "level = " << m_level << "\n"
         << "level_time = " << m_levelTime << "\n"
         << "goal = " << m_goal << "\n"
         << "expert = " << m_expert << "\n"
         << "result = " << m_resultCash << "\n"
         << "\n"
         << "total = " << (profile ? profile->getCurrentPlayerTotal() : 0) << "\n"
         << "\n"
         << "min_rating = " << m_minRating << "\n"
         << "max_rating = " << m_maxRating << "\n"
         << "\n"
         << "amount_humans = " << m_customersPlanned << "\n"
         << "left_humans = " << m_customersLeft << "\n"
         << "unserved_humans = " << m_customersUnserved << "\n";
    return text.str();
}

std::string cStatistics::formatMoodBar(int32_t mood, std::deque<std::string>& missed)
{
    // A mood of 1 to 8 becomes that many 'O' padded to eight characters: 3 gives "OOO     ".
    if (mood >= 1 && mood <= 8)
        return std::string(static_cast<size_t>(mood), 'O') + std::string(static_cast<size_t>(8 - mood), ' ');
    // Any other nonzero mood gives a blank cell; a mood of 0 stands for a missed order.
    if (mood != 0)
        return std::string(8, ' ');
    // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
    if (missed.empty())
        return std::string("-").append(7, ' ');
    // The missed order is taken from the front and removed, so the table's next 0 mood shows its
    // next missed order in turn.
    std::string cell = std::string("-").append(missed.front());
    missed.pop_front();
    return cell;
}

std::string cStatistics::moodLogText()
{
    std::string text = "\t1\t\t2\t\t3\t\t4\t\t5\t\t6\n\n";
    // One row per mood step, popping one mood from each table that still has one. The row in which
    // every table is already empty is still written, blank, and ends the log. Example: tables
    // holding 2 and 3 moods give rows 1 to 3 with data and a blank row 4.
    for (int row = 1;; ++row) {
        text += std::to_string(row) + "\t";
        bool allEmpty = true;
        for (size_t table = 0; table < tableCount; ++table) {
            std::deque<int32_t>& moods = m_moods[table];
            if (moods.empty()) {
                text += std::string(8, ' ') + "\t";
                continue;
            }
            allEmpty = false;
            text += formatMoodBar(moods.front(), m_missedOrders[table]) + "\t";
            moods.pop_front();
        }
        text += "\n";
        if (allEmpty)
            return text;
    }
}

std::string cStatistics::ratingLogText()
{
    std::string text = "Time\tRating\n\n";
    // With no samples the log is only its header.
    if (m_ratingValues.empty())
        return text;
    auto line = [&] {
        text += std::to_string(m_ratingTimes.front()) + "\t" + std::to_string(m_ratingValues.front()) + "\n";
    };
    // The first sample is written at once. After that, the countdown writes one line each time it
    // reaches 0, checked before that sample is removed. A step of 3 over samples 0 to 6 writes
    // samples 0, 2 and 5.
    line();
    m_ratingCountdown = m_ratingTimeStep;
    while (!m_ratingValues.empty()) {
        if (--m_ratingCountdown <= 0) {
            line();
            m_ratingCountdown = m_ratingTimeStep;
        }
        // Times and values are popped together, so the two lists are read as pairs of equal
        // length.
        m_ratingTimes.pop_front();
        m_ratingValues.pop_front();
    }
    return text;
}

std::string cStatistics::comboLogText() const
{
    std::string text;
    const std::pair<const char*, const std::array<int32_t, comboLengths>*> groups[] = {
        {"take_", &m_takeCombos}, {"deliver_", &m_deliverCombos}, {"money_", &m_moneyCombos}};
    for (const auto& [label, counters] : groups) {
        // The counter index is length - 2, so lengths 2 to 12 cover all eleven counters; each
        // group is eleven lines and a blank line.
        for (int length = 2; length <= 12; ++length)
            text += label + std::to_string(length) + " = " +
                    std::to_string((*counters)[static_cast<size_t>(length - 2)]) + "\n";
        text += "\n";
    }
    return text;
}

std::string cStatistics::upgradesLogText() const
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (!profile)
        return {};
    // The second world's pieces are not logged, and the heading is the first world's in both.
    const std::pair<const char*, int> lines[] = {{"Refrigerator", cPlayerProfile::refrigeratorLevel},
                                                 {"Cake", cPlayerProfile::cakeStationLevel},
                                                 {"Ice_Cream", cPlayerProfile::iceCreamStationLevel},
                                                 {"PopCorn", cPlayerProfile::popcornStationLevel},
                                                 {"Coffee", cPlayerProfile::coffeeStationLevel},
                                                 {"Oven", cPlayerProfile::ovenLevel},
                                                 {"Waiter", cPlayerProfile::waiterLevel},
                                                 {"Cook", cPlayerProfile::pizzaLevel},
                                                 {"Floor", cPlayerProfile::world1FloorLevel},
                                                 {"Wall", cPlayerProfile::world1WallLevel},
                                                 {"Door", cPlayerProfile::world1DoorLevel},
                                                 {"Pillar", cPlayerProfile::world1PillarLevel},
                                                 {"Arch", cPlayerProfile::world1ArchLevel},
                                                 {"Tables", cPlayerProfile::world1TablesLevel},
                                                 {"Flags", cPlayerProfile::world1FlagsLevel},
                                                 {"Knights", cPlayerProfile::world1KnightsLevel},
                                                 {"Lamps", cPlayerProfile::world1LampsLevel}};
    // Cash is the profile's level start money for index 0. One line per listed field follows, read
    // by field number.
    std::string text = "Cash = " + std::to_string(profile->getLevelStartMoney(0)) + "\n\nWorld_1\n\n";
    for (const auto& [label, field] : lines)
        text += std::string(label) + " = " + std::to_string(profile->getUpgrade(field)) + "\n";
    return text + "\n";
}
