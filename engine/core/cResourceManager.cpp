/*
 * Owns every loaded resource under its lower-cased name and builds each one from the kind
 * registered for its file extension. It also keeps the kinds that hold graphics-device objects in
 * a second set of plain pointers. load and loadList add entries; find and the typed getters look
 * them up and check the kind; unload, unloadByName and releaseGroup remove them. Every pointer in
 * the set must point to an object the map still owns, so removal takes it out of the set before
 * the map destroys it.
 */
#include "engine/core/cResourceManager.h"

#include "engine/core/cFileManager.h"
#include "engine/core/cIniFile.h"
#include "engine/core/cSceneResource.h"
#include "engine/devices/cShaderResource.h"
#include "engine/core/cTextDocument.h"
#include "engine/core/gameLog.h"
#include "engine/core/textHelpers.h"
#include "engine/devices/cCurve.h"
#include "engine/devices/cFont.h"
#include "engine/devices/cTextureResource.h"

#include <string>
#include <vector>

cResourceManager* getResourceManager()
{
    return cResourceManager::instance();
}

// The extension must match exactly what the file manager returns, and three image formats share
// the texture kind.
cResourceManager::cResourceManager()
{
    gameLog("  register standard extentions");
    registerExtension("ini", resourceIni);
    registerExtension("xml", resourceDocument);
    registerExtension("sh", resourceShader);
    registerExtension("dds", resourceTexture);
    registerExtension("bmp", resourceTexture);
    registerExtension("png", resourceTexture);
    registerExtension("vnf", resourceFont);
    registerExtension("x", resourceScene);
    registerExtension("crv", resourceCurve);
}

cResourceManager::~cResourceManager()
{
    gameLog("  free loaded resources");
    // The device set is emptied first so that none of its plain pointers outlives the object it
    // points to.
    m_deviceResources.clear();
    for (auto& [name, resource] : m_resources)
        resource.reset();
    m_resources.clear();
    m_extensions.clear();
}

// INI, XML and curve resources are never put in the device set.
bool cResourceManager::holdsDeviceObjects(int32_t kind)
{
    return kind == resourceTexture || kind == resourceScene || kind == resourceFont || kind == resourceShader;
}

void cResourceManager::load(const cNarrowString& name, int32_t group)
{
    cFileManager* files = getFileManager();
    if (!files)
        return;
    // With no file manager or no registered kind for the extension, load returns without loading
    // or throwing.
    const auto extension = m_extensions.find(files->getExtension(name));
    if (extension == m_extensions.end())
        return;
    // Names that differ only in case share one entry: loading "Data/Hero.dds" after
    // "data/hero.dds" keeps the first object and its group.
    const cNarrowString key = toLowerAscii(name);
    if (m_resources.count(key))
        return;

    std::unique_ptr<cResource> resource;
    switch (extension->second) {
    case resourceIni: resource = std::make_unique<cIniFile>(key, group); break;
    case resourceDocument: resource = std::make_unique<cTextDocument>(key, group); break;
    case resourceFont: resource = std::make_unique<cFont>(key, group); break;
    case resourceCurve: resource = std::make_unique<cCurve>(key, group); break;
    case resourceScene: resource = std::make_unique<cSceneResource>(key, group); break;
    case resourceTexture: resource = std::make_unique<cTextureResource>(key, group); break;
    case resourceShader: resource = std::make_unique<cShaderResource>(key, group); break;
    default:
        throw std::string("The resource '" + name.str() + "' is of an unknown kind.");
    }
    // This comes before the move below empties resource; afterwards the map owns the object the
    // set points to.
    if (holdsDeviceObjects(extension->second))
        m_deviceResources.insert(resource.get());
    m_resources.emplace(key, std::move(resource));
}

void cResourceManager::loadList(const cNarrowString& folder, bool recursive, int32_t group)
{
    cFileManager* files = getFileManager();
    if (!files)
        return;
    std::vector<cNarrowString> names;
    // Each listed file goes through load, so unregistered extensions and names that are already
    // loaded are passed over.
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
    // The pointers are collected first because unload erases from m_resources, which would
    // invalidate this loop's iterator.
    std::vector<cResource*> members;
    for (const auto& [name, resource] : m_resources)
        if (resource->getGroup() == group)
            members.push_back(resource.get());
    for (cResource* resource : members)
        unload(resource);
}

cResource* cResourceManager::find(const cNarrowString& name, int32_t kind) const
{
    // "Data/Hero.DDS" is found as "data/hero.dds". A missing name throws a string naming it, and a
    // loaded name of another kind throws too.
    const auto it = m_resources.find(toLowerAscii(name));
    if (it == m_resources.end())
        throw std::string("Resource '" + name.str() + "' is not loaded.");
    if (it->second->getKind() != kind)
        throw "Wrong resource type.";
    return it->second.get();
}

bool cResourceManager::isLoaded(const cNarrowString& name) const
{
    return m_resources.count(toLowerAscii(name)) != 0;
}

cShaderResource* cResourceManager::getShader(const cNarrowString& name)
{
    // The cast relies on find having thrown for every other kind.
    return static_cast<cShaderResource*>(find(name, resourceShader));
}

cSceneResource* cResourceManager::getScene(const cNarrowString& name)
{
    return static_cast<cSceneResource*>(find(name, resourceScene));
}

cTextureResource* cResourceManager::getTexture(const cNarrowString& name)
{
    return static_cast<cTextureResource*>(find(name, resourceTexture));
}

cFont* cResourceManager::getFont(const cNarrowString& name)
{
    return static_cast<cFont*>(find(name, resourceFont));
}

cTextNode* cResourceManager::getTextDocument(const cNarrowString& name)
{
    return static_cast<cTextDocument*>(find(name, resourceDocument));
}

cIniReader* cResourceManager::getIniFile(const cNarrowString& name)
{
    return static_cast<cIniFile*>(find(name, resourceIni));
}

cCurve* cResourceManager::getCurveFile(const cNarrowString& name)
{
    return static_cast<cCurve*>(find(name, resourceCurve));
}

cCurveFunction* cResourceManager::getCurve(const cNarrowString& fileName, const cNarrowString& curveName)
{
    // find throws when the file is not loaded or is not a curve file, and this method throws when
    // the file lacks the named function.
    cCurveFunction* curve = getCurveFile(fileName)->find(curveName);
    if (!curve)
        throw std::string("The file '" + fileName.str() + "' does not contains\nthe function named '" + curveName.str() + "'.\n");
    return curve;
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
    // Registering an extension again replaces its kind; resources that are already loaded keep
    // their objects.
    m_extensions[extension] = kind;
}

void cResourceManager::unload(cResource* resource)
{
    // This must come first, since erasing the map entry destroys the object.
    m_deviceResources.erase(resource);
    const auto it = m_resources.find(resource->getName());
    // The entry is erased only when it holds this same object, so a pointer the map does not own
    // leaves the map unchanged.
    if (it != m_resources.end() && it->second.get() == resource)
        m_resources.erase(it);
}
