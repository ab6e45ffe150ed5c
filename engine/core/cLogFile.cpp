#include "engine/core/cLogFile.h"

#include "engine/core/cFileManager.h"
#include "engine/core/errors.h"
#include "engine/core/gameLog.h"
#include "engine/core/utf.h"
#include "platform/clock/clock.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string twoDigits(unsigned value)
{
    std::string text = std::to_string(value % 100);
    return text.size() < 2 ? "0" + text : text;
}

std::string openError(const cNarrowString& path)
{
    return "Unable to open [" + path.str() + "] log file.\n";
}

bool writeAll(std::FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

} // namespace

cLogFile::cLogFile(const cNarrowString& name, bool fresh)
{
    const cFileManager* files = getFileManager();
    m_path = cNarrowString((files ? files->getCommonFolder().str() : std::string()) + name.str() + ".log");
    // The file manager has told the player once already.
    m_silent = files && !files->isCommonWritable();
    if (m_silent)
        return;
    // Ordinary permissions: the shared root is per-user here, and a log file
    // open to every user would let anyone rewrite another user's trace.
    FilePtr file(std::fopen(m_path.c_str(), fresh ? "wb" : "ab"));
    if (!file)
        throw cNarrowString(getErrorCallStack().str() + openError(m_path));
    const platform::LocalTime now = platform::localTime();
    writeAll(file.get(), "\n--- Log started at " + twoDigits(now.month) + "/" + twoDigits(now.day) + "/" +
                             twoDigits(now.year) + " - " + twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" +
                             twoDigits(now.second) + " ---\n\n");
}

void cLogFile::print(const cNarrowString& text)
{
    if (m_silent)
        return;
    FilePtr file(std::fopen(m_path.c_str(), "ab"));
    if (!file)
        throwStored(cNarrowString(openError(m_path)));
    const platform::LocalTime now = platform::localTime();
    // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
    const bool written =
        writeAll(file.get(), std::string("<").append(std::to_string(now.hour)) + ":" + std::to_string(now.minute) +
                                 ":" + std::to_string(now.second) + ">\t" + text.str() + "\n");
    if (!written || std::fclose(file.release()) != 0)
        reportUnwritableStore(cNarrowString("The log file \"" + m_path.str() +
                                            "\" cannot be written: the shared folder is full or read-only."));
}

void cLogFile::printWide(const cWideString& text)
{
    print(cNarrowString(wideToUtf8(text.str())));
}
