/*
 * Keeps at most one prepared file handed over for the next load of the file of that name.
 */
#include "engine/resources/cPreparedFile.h"

#include <utility>

namespace {
cNarrowString g_handedName;
std::unique_ptr<cPreparedFile> g_handed;
} // namespace

void cPreparedFile::hand(const cNarrowString& name, std::unique_ptr<cPreparedFile> prepared)
{
    g_handedName = name;
    g_handed = std::move(prepared);
}

std::unique_ptr<cPreparedFile> cPreparedFile::take(const cNarrowString& name)
{
    // Taking always empties the slot, so a file handed under another name is dropped.
    std::unique_ptr<cPreparedFile> handed = std::move(g_handed);
    if (!handed || g_handedName != name)
        return nullptr;
    return handed;
}
