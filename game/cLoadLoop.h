#pragma once
// A load's one loop, on the game's thread: the workers read and decode the list's files ahead
// (cFilesAhead); this loop takes each one's prepared file in the list's order and hands it to
// the resource manager's load of that file as an argument, so everything is made in the same
// order as ever; a packed picture first asks the texture pages for room and, answered "no page
// ready", waits here for the page's texture; meanwhile and after each file the loading screen's
// bar is drawn when a step is due (cLoadSteps). Nothing the loop calls draws a step or waits for
// one: a step is drawn only here, between two files.
#include "game/cAssetEntry.h"
#include "game/cLoadSteps.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class cFilesAhead;
class cLoadingScreenBase;
class cPreparedFile;
class cResourceManager;
class cTexturePages;

class cLoadLoop {
public:
    // A wait with no step to draw lasts as long as it takes.
    static constexpr uint32_t noLimit = UINT32_MAX;

    // screen null: no step is drawn (steps is then ignored); else steps > 0 and the screen shown.
    cLoadLoop(const cAssetList& list, uint32_t steps, cLoadingScreenBase* screen);
    // Stops the workers and lets a page's texture ordered and not needed go, on every way out.
    ~cLoadLoop();
    cLoadLoop(const cLoadLoop&) = delete;
    cLoadLoop& operator=(const cLoadLoop&) = delete;

    // Makes every file's resource; a file that cannot be made throws as its resource does.
    void run();

private:
    // Draws a step when one is due and shows something new (at once with `now`); answers the
    // milliseconds a wait may last before it looks again.
    uint32_t step(bool now);
    // The file prepared for entry `index`, null when none was; steps go on while it is waited for.
    std::unique_ptr<cPreparedFile> takePrepared(size_t index);
    // A packed picture's room in a page: steps go on while its page's texture is made. True when
    // the picture's making makes the page's texture on this thread.
    bool waitForRoom(const cPreparedFile& prepared);

    const cAssetList& m_list;
    cLoadingScreenBase* m_screen;
    cResourceManager* m_resources;
    // Null where nothing in the list packs.
    cTexturePages* m_pages = nullptr;
    std::unique_ptr<cFilesAhead> m_ahead;
    std::optional<cLoadSteps> m_pace;
    size_t m_made = 0;
};
