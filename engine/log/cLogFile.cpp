#include "engine/log/cLogFile.h"

#include "engine/base/utf.h"
#include "engine/log/gameLog.h"
#include "platform/clock/clock.h"
#include "platform/fs/safeFiles.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace {

struct cFolder {
    std::string path;
    bool writable = true;
};

cFolder& folder()
{
    static cFolder where;
    return where;
}

std::string twoDigits(unsigned value)
{
    std::string text = std::to_string(value % 100);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

cLogFile::cLogFile(const cNarrowString& name, bool fresh)
{
    m_path = cNarrowString(folder().path + name.str() + ".log");
    m_silent = !folder().writable;
    if (m_silent)
        return;
    // A link planted at the name would have the log truncate or fill the file
    // it points to; a FIFO would block the start. Both are moved aside.
    std::string kept;
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        kept = platform::setAside(m_path.str());
        if (kept.empty()) {
            giveUp(eStep::open);
            return;
        }
    }
    const platform::LocalTime now = platform::localTime();
    const std::string header = "\n--- Log started at " + twoDigits(now.month) + "/" + twoDigits(now.day) + "/" +
                               twoDigits(now.year) + " - " + twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" +
                               twoDigits(now.second) + " ---\n\n";
    // Ordinary permissions: the shared root is per-user here, and a log file
    // open to every user would let anyone rewrite another user's trace.
    const bool opened = fresh ? platform::writeNewFile(m_path.str(), header.data(), header.size())
                              : platform::appendToFile(m_path.str(), header);
    if (!opened) {
        giveUp(eStep::open);
        return;
    }
    if (!kept.empty())
        print(cNarrowString("log file \"" + m_path.str() + "\" was not a regular file; kept as \"" + kept + "\""));
}

void cLogFile::setFolder(const cNarrowString& path, bool writable)
{
    folder() = {path.str(), writable};
}

void cLogFile::giveUp(eStep step)
{
    const int error = errno;
    m_givenUp = true;
    m_givenUpAt = platform::milliseconds();
    // A line that finds the disk full is told so; one that finds no file to add to, as an open.
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    const std::string failed = step == eStep::open || !full ? "Unable to open [" + m_path.str() + "] log file"
                                                            : "Unable to write to [" + m_path.str() + "] log file (" +
                                                                  platform::describeWriteError(error) + ")";
    reportUnwritableStore(cNarrowString(failed + ": the game goes on without it."));
}

void cLogFile::tryAgain()
{
    if (m_silent || !m_givenUp)
        return;
    // Appended as every line: a link or a FIFO put at the name still fails it.
    const std::string back =
        stamped(cNarrowString("log file \"" + m_path.str() + "\" is written again after it was given up"));
    if (!platform::appendToFile(m_path.str(), back)) {
        m_givenUpAt = platform::milliseconds();
        return;
    }
    m_givenUp = false;
    reportUnwritableStore(cNarrowString("The [" + m_path.str() + "] log file is written again."));
}

std::string cLogFile::stamped(const cNarrowString& text) const
{
    const platform::LocalTime now = platform::localTime();
    // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
    return std::string("<").append(std::to_string(now.hour)) + ":" + std::to_string(now.minute) + ":" +
           std::to_string(now.second) + ">\t" + text.str() + "\n";
}

void cLogFile::print(const cNarrowString& text)
{
    if (m_silent)
        return;
    if (m_givenUp) {
        if (platform::milliseconds() - m_givenUpAt < tryAgainMilliseconds)
            return;
        tryAgain();
        if (m_givenUp)
            return;
    }
    if (!platform::appendToFile(m_path.str(), stamped(text)))
        giveUp(eStep::write);
}

void cLogFile::printWide(const cWideString& text)
{
    print(cNarrowString(wideToUtf8(text.str())));
}
