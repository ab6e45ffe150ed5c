#pragma once
// A log channel written to "<shared root><name>.log". The file is opened for
// each line only, so every line is on disk at once.
#include "engine/log/cLogChannel.h"

#include <cstdint>
#include <string>

class cLogFile : public cLogChannel {
public:
    // fresh empties the file, otherwise the run is appended. Whatever stands
    // at the name that is not a regular file (a link, a FIFO, a folder) is
    // kept aside, never followed or opened. A log that cannot be written is
    // given up, said once on standard error: logging never ends the game;
    // it is tried again a minute later, or at tryAgain. A shared root that
    // cannot be written leaves the channel silent for the run.
    cLogFile(const cNarrowString& name, bool fresh);

    void print(const cNarrowString& text) override;
    void printWide(const cWideString& text) override;
    // A given-up log is tried at once; when it takes the line that says it
    // is back, it is written again (and said so on standard error once).
    void tryAgain();

    // Where channels made from now on write: the shared root, told by the file
    // manager once it has found it and taken back when it goes. Without one
    // the logs go to the working folder; a root that cannot be written leaves
    // them silent (the file manager has told the player once already).
    static void setFolder(const cNarrowString& folder, bool writable);

    const cNarrowString& getPath() const { return m_path; }
    bool isGivenUp() const { return m_silent || m_givenUp; }

    static constexpr uint32_t tryAgainMilliseconds = 60000;

private:
    enum class eStep { open, write };
    // Said once by the step that failed: the player looks for a different cause.
    void giveUp(eStep step);
    std::string stamped(const cNarrowString& text) const;

    cNarrowString m_path;
    bool m_silent = false;
    bool m_givenUp = false;
    uint32_t m_givenUpAt = 0;
};
