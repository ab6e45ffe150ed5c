#include "game/cLoadLoop.h"

#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cPreparedPicture.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/models/cModelServices.h"
#include "engine/resources/cFilesAhead.h"
#include "engine/resources/cResourceManager.h"
#include "game/cLoadingScreenBase.h"
#include "platform/memory/heap.h"

#include <vector>

cLoadLoop::cLoadLoop(const cAssetList& list, uint32_t steps, cLoadingScreenBase* screen)
    : m_list(list),
      m_screen(screen),
      m_resources(getResourceManager())
{
    // The texture files are read, their pictures decoded and a packed one's border built on the
    // workers; a name loaded already is not.
    bool any = false, packs = false;
    std::vector<cFilesAhead::cJob> jobs;
    if (m_resources) {
        jobs.reserve(list.size());
        for (const cAssetEntry& entry : list) {
            cFilePreparer prepare = nullptr;
            if (cTextureResource::isTextureFile(entry.path) && !m_resources->isLoaded(entry.path))
                prepare = entry.packed ? &cTextureResource::prepareAheadPacked : &cTextureResource::prepareAhead;
            jobs.push_back({entry.path, prepare});
            any = any || prepare != nullptr;
            packs = packs || (prepare && entry.packed);
        }
    }
    // What the scene before freed goes back to the system before this load takes its own (the
    // heap keeps freed pages): on a worker, before its first file, while this thread shows the
    // screen.
    if (any)
        m_ahead = std::make_unique<cFilesAhead>(std::move(jobs), true);
    else
        platform::giveFreeHeapBack();
    if (cModelServices* services = packs ? getModelServices() : nullptr) {
        m_pages = services->getTexturePages();
        // Where the shop did not order it already, the first page's texture is begun now.
        if (m_pages)
            m_pages->orderAhead();
    }
    if (m_screen) {
        const cGraphics* graphics = getGraphics();
        m_pace.emplace(steps, list.size(), graphics ? graphics->getLastShown() : std::nullopt);
        // A screen that drew its first picture before its list was made is not drawn again for
        // nothing: that picture counts as the load's first step, the next due a step after it.
        if (m_screen->stepShown())
            m_pace->firstShownBefore();
    }
}

cLoadLoop::~cLoadLoop()
{
    m_ahead.reset();
    if (m_pages)
        m_pages->dropOrdered();
}

uint32_t cLoadLoop::step(bool now)
{
    if (!m_pace)
        return noLimit;
    if (const std::optional<uint32_t> progress = m_pace->take(m_made, m_ahead ? m_ahead->finished() : m_made, now))
        m_screen->setProgress(static_cast<int32_t>(*progress), static_cast<int32_t>(m_pace->total()));
    return m_pace->untilNext();
}

std::unique_ptr<cPreparedFile> cLoadLoop::takePrepared(size_t index)
{
    std::unique_ptr<cPreparedFile> prepared;
    if (!m_ahead)
        return prepared;
    if (!m_pace) {
        m_ahead->take(index, prepared);
        return prepared;
    }
    // The bar grows meanwhile with what the workers finish.
    if (!m_ahead->take(index, prepared, 0))
        while (!m_ahead->take(index, prepared, step(false))) {}
    return prepared;
}

bool cLoadLoop::waitForRoom(const cPreparedFile& prepared)
{
    const auto* picture = dynamic_cast<const cPreparedPicture*>(&prepared);
    if (!m_pages || !picture || !picture->packed)
        return false;
    switch (m_pages->roomFor(picture->block)) {
    case cTexturePages::eRoom::ready: return false;
    case cTexturePages::eRoom::pageOrdered:
        // The longest a packed picture keeps this thread: the steps go on while it is made.
        while (!m_pages->awaitPage(step(false))) {}
        return false;
    case cTexturePages::eRoom::pageMadeHere:
        // Made by the picture's own making, a stretch of this thread's work: a step on either side.
        step(true);
        return true;
    }
    return false;
}

void cLoadLoop::run()
{
    // The screen alone, when the picture before it has stood still long enough.
    step(false);
    size_t index = 0;
    for (const cAssetEntry& entry : m_list) {
        std::unique_ptr<cPreparedFile> prepared = takePrepared(index++);
        const bool longStretch = prepared && waitForRoom(*prepared);
        if (m_resources)
            m_resources->load(entry.path, entry.group, std::move(prepared));
        ++m_made;
        step(longStretch);
    }
}
