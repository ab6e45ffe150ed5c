#pragma once
// The save file's bytes: little-endian 32-bit fields without padding, names
// as 64 UTF-16LE units; 1340 + 7816 bytes per player.
#include "engine/base/cString.h"
#include "game/cSaveContents.h"

#include <cstdint>
#include <string>

class cSaveFile {
public:
    enum class Check { valid, wrongMagic, damaged };
    enum class ReadResult { read, missing, unreadable, forbidden };
    // Why a write failed, as the player is told it.
    enum class WriteFailure { none, folderInTheWay, noSetAsideName, full, readOnly, other };
    struct WriteResult {
        WriteFailure failure = WriteFailure::none;
        // A save file stood at the name before the write (and, on a failure, still does).
        bool earlierSave = false;
        // Where the new save was left when it could not take the save file's place.
        std::string leftAt;
        bool written() const { return failure == WriteFailure::none; }
    };

    // Paths under the file manager's roots ("$common$/...").
    cSaveFile(const cNarrowString& savePath, const cNarrowString& tempPath);

    // An existing file that cannot be opened or read whole is tried again
    // after 500 ms, eleven times in all; a missing file is not waited for,
    // nor one this user may not read (forbidden).
    ReadResult read(std::string& bytes) const;
    // Writes the temporary file, syncs it and moves it over the save file,
    // so the save file is always either the old or the new one, whole. With
    // setAsideOld the old file is first moved to the same name + ".bad"
    // (".bad.1", ".bad.2", ... when that is taken: nothing kept is replaced).
    // Each failure is logged; a failure leaves the old save file as it was.
    // Never waits: a write that fails is not tried again.
    WriteResult write(const std::string& bytes, bool setAsideOld) const;
    // The cause in words, after "could not be saved: " ("the disk is full").
    static const char* describe(WriteFailure failure);
    // The failure an errno of a failed write step stands for.
    static WriteFailure failureOf(int error);

    static constexpr int32_t magic = 0x5353;
    static constexpr size_t headerSize = 20;
    static constexpr size_t entrySize = 132;
    static constexpr size_t tablesSize = 2 * cSaveContents::tableRows * entrySize;
    static constexpr size_t playerSize = 128 + 4 + 4 + cPlayerRecord::levelRecordCount * cLevelRecord::valueCount * 4;
    static constexpr size_t emptySize = headerSize + tablesSize;
    // No menu makes this many players; a count above it is damage, and it
    // keeps a damaged count from asking for gigabytes.
    static constexpr uint32_t maxPlayers = 1000;

    static std::string encode(const cSaveContents& contents);
    // Nothing is believed before the size matches the player count. A
    // current player that names nobody becomes -1; a name without its
    // terminator is cut at 63 units. out is only filled for a valid file.
    static Check decode(const std::string& bytes, cSaveContents& out);
    // The player count a file of that size holds; false when none does.
    static bool playersForSize(uint64_t size, uint32_t& players);

    static constexpr int readAttempts = 11;
    static constexpr uint32_t readRetryMilliseconds = 500;

private:
    cNarrowString m_savePath;
    cNarrowString m_tempPath;
};
