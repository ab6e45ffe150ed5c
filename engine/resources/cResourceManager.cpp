/*
 * Maps each extension to a kind and each kind to its factory, and keeps every loaded resource
 * under its name in lower case. Resources whose kind holds device objects are also listed in
 * m_deviceResources for a device reset. Unloading removes a resource from both places and destroys
 * it, so kinds must be registered before any load.
 */
#include "engine/resources/cResourceManager.h"

#include "engine/base/textHelpers.h"
#include "engine/files/cFileSource.h"
#include "engine/log/gameLog.h"

#include <string>
#include <vector>

cResourceManager* getResourceManager()
{
    return cResourceManager::instance();
}

cResourceManager::cResourceManager()
{
    // The kinds come with their classes (registerResourceKinds).
    gameLog("  register standard extentions");
}

cResourceManager::~cResourceManager()
{
    gameLog("  free loaded resources");
    // The device list goes first, so it keeps no pointer to a resource destroyed below.
    m_deviceResources.clear();
    for (auto& [name, resource] : m_resources)
        resource.reset();
    m_resources.clear();
    m_extensions.clear();
    m_kinds.clear();
}

void cResourceManager::load(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared)
{
    cFileSource* files = getFileSource();
    if (!files)
        return;
    // A name with no registered extension is skipped without a message.
    const auto extension = m_extensions.find(files->getExtension(name));
    if (extension == m_extensions.end())
        return;
    const cNarrowString key = toLowerAscii(name);
    // A second load of the same name in any letter case returns here, and the prepared file it
    // brought is destroyed with the argument.
    if (m_resources.count(key))
        return;

    const auto kind = m_kinds.find(extension->second);
    // An extension registered alone, with no registerKind for its kind, ends here, thrown as a
    // std::string.
    if (kind == m_kinds.end())
        throw std::string("The resource '" + name.str() + "' is of an unknown kind.");
    // Found in any letter case, but named in messages as the loader spelled it.
    std::unique_ptr<cResource> resource = kind->second.factory(name, group, std::move(prepared));
    // The raw pointer stays valid after the move below, since moving a unique_ptr keeps the object
    // where it is.
    if (kind->second.holdsDeviceObjects)
        m_deviceResources.insert(resource.get());
    m_resources.emplace(key, std::move(resource));
}

void cResourceManager::loadList(const cNarrowString& folder, bool recursive, int32_t group)
{
    cFileSource* files = getFileSource();
    if (!files)
        return;
    std::vector<cNarrowString> names;
    files->listFiles(names, folder, recursive);
    for (const cNarrowString& name : names)
        load(name, group);
}

void cResourceManager::unloadByName(const cNarrowString& name)
{
    const auto it = m_resources.find(toLowerAscii(name));
    if (it != m_resources.end())
        unload(it->second.get());
}

void cResourceManager::releaseGroup(int32_t group)
{
    // Gathered first because unload erases from m_resources, which would break this loop's
    // iterator.
    std::vector<cResource*> members;
    for (const auto& [name, resource] : m_resources)
        if (resource->getGroup() == group)
            members.push_back(resource.get());
    for (cResource* resource : members)
        unload(resource);
}

cResource* cResourceManager::find(const cNarrowString& name, int32_t kind) const
{
    const auto it = m_resources.find(toLowerAscii(name));
    if (it == m_resources.end())
        throw std::string("Resource '" + name.str() + "' is not loaded.");
    // This error is thrown as a string literal, unlike the std::string above, so a caller must
    // catch both types.
    if (it->second->getKind() != kind)
        throw "Wrong resource type.";
    return it->second.get();
}

bool cResourceManager::isLoaded(const cNarrowString& name) const
{
    return m_resources.count(toLowerAscii(name)) != 0;
}

void cResourceManager::releaseAllDeviceObjects()
{
    for (cResource* resource : m_deviceResources)
        resource->releaseDeviceObjects();
}

void cResourceManager::restoreAllDeviceObjects()
{
    for (cResource* resource : m_deviceResources)
        resource->restoreDeviceObjects();
}

void cResourceManager::registerExtension(const cNarrowString& extension, int32_t kind)
{
    // A later registration of the same extension replaces its kind.
    m_extensions[extension] = kind;
}

void cResourceManager::registerKind(const cNarrowString& extension, int32_t kind, cResourceFactory factory,
                                    bool holdsDeviceObjects)
{
    registerExtension(extension, kind);
    // Several extensions may share one kind; registering a kind again keeps the last factory.
    m_kinds[kind] = {factory, holdsDeviceObjects};
}

void cResourceManager::unload(cResource* resource)
{
    m_deviceResources.erase(resource);
    const auto it = m_resources.find(toLowerAscii(resource->getName()));
    // Erases only when the entry under that name is this very resource, so a pointer that is not
    // held there leaves the map alone. Erasing destroys the resource.
    if (it != m_resources.end() && it->second.get() == resource)
        m_resources.erase(it);
}
