#pragma once
// A log channel written to "<shared root><name>.log". The file is opened for
// each line only, so every line is on disk at once.
#include "engine/core/cLogChannel.h"

class cLogFile : public cLogChannel {
public:
    // fresh empties the file, otherwise the run is appended. Throws the
    // call-stack text followed by the open error when the file cannot be opened.
    // A shared root that cannot be written leaves the channel silent.
    cLogFile(const cNarrowString& name, bool fresh);

    void print(const cNarrowString& text) override;
    void printWide(const cWideString& text) override;

    const cNarrowString& getPath() const { return m_path; }

private:
    cNarrowString m_path;
    bool m_silent = false;
};
