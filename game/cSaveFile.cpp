/*
 * Turns save contents into the file's bytes and back, and reads and writes the save file on disk.
 * encode lays out the header, each player and then both score tables, and decode reads them in the
 * same order. decode trusts no field until the magic and the exact size agree with a player count.
 * read hands raw bytes to decode and tries again on failures that may pass. write builds a
 * temporary file and replaces the save with it, first moving an unusable old file aside on
 * request. failureOf and describe turn a failed step's errno into the cause the player is told.
 */
#include "game/cSaveFile.h"

#include "engine/log/gameLog.h"
#include "engine/storage/cFileManager.h"
#include "platform/clock/clock.h"
#include "platform/fs/file.h"
#include "platform/fs/folders.h"
#include "platform/fs/safeFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

// The low byte goes first, and the unsigned cast keeps negative values well defined: -1 becomes FF
// FF FF FF, and the magic 0x5353 becomes 53 53 00 00.
void putInt(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Each unit is written low byte then high byte; the layout counts 128 bytes for a name, so each
// name must give 64 units.
void putName(std::string& out, const cPlayerName& name)
{
    for (char16_t unit : name.getUnits()) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
}

// 128 name bytes plus a 4-byte score make the 132 bytes of entrySize.
void putEntry(std::string& out, const cHighScoreEntry& entry)
{
    putName(out, entry.name);
    putInt(out, entry.score);
}

// Reads forward through bytes whose length the caller has checked.
class cReader {
public:
    // Holds a reference, so the string must outlive the reader, and no read is bounds-checked:
    // decode only reads past the magic once playersForSize has matched the size exactly.
    explicit cReader(const std::string& bytes) : m_bytes(bytes) {}

    int32_t integer()
    {
        uint32_t bits = 0;
        // Each byte passes through uint8_t first so that a byte above 0x7F is not sign-extended
        // into the higher bits.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at++])) << (8 * i);
        return static_cast<int32_t>(bits);
    }

    cPlayerName name()
    {
        char16_t units[cPlayerName::units];
        for (char16_t& unit : units) {
            const auto low = static_cast<uint8_t>(m_bytes[m_at++]);
            const auto high = static_cast<uint8_t>(m_bytes[m_at++]);
            unit = static_cast<char16_t>(low | (high << 8));
        }
        return cPlayerName::fromUnits(units);
    }

    cHighScoreEntry entry()
    {
        cHighScoreEntry entry;
        entry.name = name();
        entry.score = integer();
        return entry;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

} // namespace

std::string cSaveFile::encode(const cSaveContents& contents)
{
    std::string out;
    // Reserves the exact final size: 1340 bytes plus 7816 per player.
    out.reserve(emptySize + contents.players.size() * playerSize);
    putInt(out, magic);
    putInt(out, contents.currentPlayer);
    putInt(out, contents.soundVolume);
    putInt(out, contents.musicVolume);
    // The count is stored although the size implies it, so that decode can check the two against
    // each other.
    putInt(out, static_cast<int32_t>(contents.players.size()));
    for (const cPlayerRecord& player : contents.players) {
        putName(out, player.name);
        putInt(out, player.reachedLevel);
        putInt(out, player.currentLevel);
        for (const cLevelRecord& level : player.levels)
            for (int32_t value : level.values)
                putInt(out, value);
    }
    for (const cHighScoreEntry& entry : contents.mainTable)
        putEntry(out, entry);
    for (const cHighScoreEntry& entry : contents.secondTable)
        putEntry(out, entry);
    return out;
}

bool cSaveFile::playersForSize(uint64_t size, uint32_t& players)
{
    // The size is compared with emptySize before subtracting, so a short size cannot wrap around.
    // A size of 1340 holds 0 players, 9156 holds 1, and 9157 holds none.
    if (size < emptySize || (size - emptySize) % playerSize != 0)
        return false;
    const uint64_t count = (size - emptySize) / playerSize;
    // A size that divides evenly can still imply a huge count; the limit rejects it as damage.
    if (count > maxPlayers)
        return false;
    players = static_cast<uint32_t>(count);
    return true;
}

cSaveFile::Check cSaveFile::decode(const std::string& bytes, cSaveContents& out)
{
    // Fewer than four bytes cannot hold the magic.
    if (bytes.size() < 4)
        return Check::wrongMagic;
    cReader reader(bytes);
    // The magic is checked before the size, so another program's file counts as wrongMagic and not
    // as damaged.
    if (reader.integer() != magic)
        return Check::wrongMagic;
    uint32_t players = 0;
    if (!playersForSize(bytes.size(), players))
        return Check::damaged;

    // Everything is built in a local copy and moved into out only at the end, so out stays
    // untouched on any failure.
    cSaveContents contents;
    contents.currentPlayer = reader.integer();
    contents.soundVolume = reader.integer();
    contents.musicVolume = reader.integer();
    // The stored count must equal the count the size implies, or the file counts as damaged.
    if (reader.integer() != static_cast<int32_t>(players))
        return Check::damaged;
    contents.players.resize(players);
    for (cPlayerRecord& player : contents.players) {
        player.name = reader.name();
        player.reachedLevel = reader.integer();
        player.currentLevel = reader.integer();
        for (cLevelRecord& level : player.levels)
            for (int32_t& value : level.values)
                value = reader.integer();
    }
    for (cHighScoreEntry& entry : contents.mainTable)
        entry = reader.entry();
    for (cHighScoreEntry& entry : contents.secondTable)
        entry = reader.entry();
    // A current player outside 0..players-1 becomes -1; with no players, every stored value does.
    if (contents.currentPlayer < 0 || contents.currentPlayer >= static_cast<int32_t>(players))
        contents.currentPlayer = -1;
    out = std::move(contents);
    return Check::valid;
}

cSaveFile::cSaveFile(const cNarrowString& savePath, const cNarrowString& tempPath)
    : m_savePath(savePath),
      m_tempPath(tempPath)
{
}

cSaveFile::ReadResult cSaveFile::read(std::string& bytes) const
{
    cFileManager* files = getFileManager();
    // Without a file manager no path can be resolved, and the read gives up without trying.
    if (!files)
        return ReadResult::unreadable;
    const std::string path = files->resolvePath(m_savePath).str();
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        // The sleep falls only between attempts: 11 attempts wait at most 10 × 500 ms.
        if (attempt > 0)
            platform::sleepMilliseconds(readRetryMilliseconds);
        platform::File file(path, platform::File::readAccess, platform::File::openExisting);
        if (!file.isOpen()) {
            // Waiting does not change a permission; the file is not damaged either.
            if (errno == EACCES || errno == EPERM) {
                gameLog(cNarrowString("  save file \"" + path + "\" may not be read by this user"));
                bytes.clear();
                return ReadResult::forbidden;
            }
            std::error_code error;
            // A file counts as missing only when the existence check itself succeeds; if that
            // check fails, the open is tried again.
            if (!std::filesystem::exists(path, error) && !error)
                return ReadResult::missing;
            continue;
        }
        const uint64_t size = file.size64();
        uint32_t players = 0;
        // When the size fits no layout, at most the first four bytes are returned. decode then
        // reports wrongMagic for a foreign or shorter file and damaged for one with the right
        // magic.
        if (!playersForSize(size, players)) {
            // Only the magic is read: it tells another program's file from a damaged one.
            bytes.assign(static_cast<size_t>(std::min<uint64_t>(size, 4)), '\0');
            // A short read shrinks bytes, so a three-byte result makes decode report wrongMagic.
            bytes.resize(file.read(bytes.data(), static_cast<uint32_t>(bytes.size())));
            return ReadResult::read;
        }
        bytes.assign(static_cast<size_t>(size), '\0');
        // A short read of a file that fits a layout goes round the loop and is tried again.
        if (file.read(bytes.data(), static_cast<uint32_t>(size)) == size)
            return ReadResult::read;
    }
    gameLog(cNarrowString("  save file \"" + path + "\" cannot be read"));
    bytes.clear();
    return ReadResult::unreadable;
}

const char* cSaveFile::describe(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::none: return "it was saved";
    case WriteFailure::folderInTheWay: return "a folder is in the way of the save file";
    case WriteFailure::noSetAsideName: return "the unusable save file cannot be kept aside: every spare name is taken";
    case WriteFailure::full: return "the disk is full or a file-size limit is reached";
    case WriteFailure::readOnly: return "the shared folder is read-only";
    // other has no words of its own and shares the general text that ends the function.
    case WriteFailure::other: break;
    }
    return "the disk reported an error";
}

cSaveFile::WriteFailure cSaveFile::failureOf(int error)
{
    // Errors are grouped by what the player can do about them; any errno not listed becomes other.
    switch (error) {
    case EISDIR:
    case ENOTEMPTY: return WriteFailure::folderInTheWay;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return WriteFailure::full;
    case EROFS:
    case EACCES:
    case EPERM: return WriteFailure::readOnly;
    default: return WriteFailure::other;
    }
}

cSaveFile::WriteResult cSaveFile::write(const std::string& bytes, bool setAsideOld) const
{
    // Starts as no failure and no earlier save; each early return below fills in only what it
    // knows.
    WriteResult result;
    cFileManager* files = getFileManager();
    if (!files) {
        gameLog("  save file not written: no file manager");
        result.failure = WriteFailure::other;
        return result;
    }
    const std::string temporary = files->resolvePath(m_tempPath).str();
    const std::string target = files->resolvePath(m_savePath).str();
    std::error_code statError;
    // symlink_status looks at the name itself, so a link at the target is seen as a link and not
    // as the file it points to.
    const std::filesystem::file_type standing = std::filesystem::symlink_status(target, statError).type();
    // A folder at the name holds no save: the player is not told one is kept.
    result.earlierSave =
        standing != std::filesystem::file_type::not_found && standing != std::filesystem::file_type::directory;
    // A read-only shared folder is reported before anything is created.
    if (!files->isCommonWritable()) {
        result.failure = WriteFailure::readOnly;
        return result;
    }
    files->createFolders(cNarrowString(temporary));
    // Made afresh: a link planted at the temporary name is removed, never followed.
    // Tried once: a full or read-only folder stays so for seconds, and waiting
    // here would stall the frame that saves.
    if (!platform::writeNewFile(temporary, bytes.data(), bytes.size())) {
        // errno is read at once, before the logging below can change it.
        result.failure = failureOf(errno);
        gameLog(cNarrowString("  save file not written: \"" + temporary + "\" cannot be written whole"));
        return result;
    }
    // A failed status check is treated as if something stood at the name, so the old file is still
    // moved aside.
    if (setAsideOld && (standing != std::filesystem::file_type::not_found || statError)) {
        const std::string kept = platform::setAside(target);
        // An empty name means the move failed. EEXIST or ENOTEMPTY means all spare names were
        // taken; any other errno is mapped as usual.
        if (kept.empty()) {
            result.failure = errno == EEXIST || errno == ENOTEMPTY ? WriteFailure::noSetAsideName : failureOf(errno);
            // What stands at the name is no save the game could read; the new one stays beside it.
            result.earlierSave = false;
            // The temporary file holds the complete new save, so the player is told where it is.
            result.leftAt = temporary;
            gameLog(cNarrowString("  save file not written: the unusable \"" + target + "\" cannot be kept aside"));
            return result;
        }
        gameLog(cNarrowString("  the unusable save file is kept as \"" + kept + "\""));
    }
    // Following the link would write through a name another user may have
    // planted; the link itself is replaced, and its target keeps the old save.
    std::error_code linkError;
    // Only logs: replaceFile below swaps out the link itself, not its target.
    if (std::filesystem::is_symlink(target, linkError))
        gameLog(cNarrowString("  save file \"" + target +
                              "\" is a symbolic link: it is replaced by a regular file; "
                              "the file it points to keeps the old save"));
    if (!platform::replaceFile(temporary, target)) {
        result.failure = failureOf(errno);
        gameLog(cNarrowString("  save file not written: \"" + temporary + "\" cannot replace \"" + target + "\""));
        return result;
    }
    // Syncs the folder so that the rename itself reaches the disk, not just the file's contents.
    platform::syncFolderOf(target);
    return result;
}
