#pragma once
// A log channel written to "<shared root><name>.log". The file is opened for
// each line only, so every line is on disk at once.
#include "engine/core/cLogChannel.h"

class cLogFile : public cLogChannel {
public:
    // fresh empties the file, otherwise the run is appended. Whatever stands
    // at the name that is not a regular file (a link, a FIFO, a folder) is
    // kept aside, never followed or opened. A log that cannot be written is
    // given up, said once on standard error: logging never ends the game.
    // A shared root that cannot be written leaves the channel silent.
    cLogFile(const cNarrowString& name, bool fresh);

    void print(const cNarrowString& text) override;
    void printWide(const cWideString& text) override;

    const cNarrowString& getPath() const { return m_path; }
    bool isGivenUp() const { return m_silent; }

private:
    void giveUp();

    cNarrowString m_path;
    bool m_silent = false;
};
