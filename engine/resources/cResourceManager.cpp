#include "engine/resources/cResourceManager.h"

#include "engine/base/textHelpers.h"
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/cFileManager.h"
#include "engine/fonts/cFont.h"
#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/log/gameLog.h"
#include "engine/models/cSceneResource.h"
#include "engine/sprites/cCurve.h"

#include <string>
#include <vector>

cResourceManager* getResourceManager()
{
    return cResourceManager::instance();
}

cResourceManager::cResourceManager()
{
    gameLog("  register standard extentions");
    // The device kinds come with the devices (registerDeviceResources).
    registerKind("ini", resourceIni, &makeResource<cIniFile>, false);
    registerKind("xml", resourceDocument, &makeResource<cTextDocument>, false);
    registerKind("x", resourceScene, &makeResource<cSceneResource>, true);
}

cResourceManager::~cResourceManager()
{
    gameLog("  free loaded resources");
    m_deviceResources.clear();
    for (auto& [name, resource] : m_resources)
        resource.reset();
    m_resources.clear();
    m_extensions.clear();
    m_kinds.clear();
}

void cResourceManager::load(const cNarrowString& name, int32_t group)
{
    cFileManager* files = getFileManager();
    if (!files)
        return;
    const auto extension = m_extensions.find(files->getExtension(name));
    if (extension == m_extensions.end())
        return;
    const cNarrowString key = toLowerAscii(name);
    if (m_resources.count(key))
        return;

    const auto kind = m_kinds.find(extension->second);
    if (kind == m_kinds.end())
        throw std::string("The resource '" + name.str() + "' is of an unknown kind.");
    // Found in any letter case, but named in messages as the loader spelled it.
    std::unique_ptr<cResource> resource = kind->second.factory(name, group);
    if (kind->second.holdsDeviceObjects)
        m_deviceResources.insert(resource.get());
    m_resources.emplace(key, std::move(resource));
}

void cResourceManager::loadList(const cNarrowString& folder, bool recursive, int32_t group)
{
    cFileManager* files = getFileManager();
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
    cCurveFunction* curve = getCurveFile(fileName)->find(curveName);
    if (!curve)
        throw std::string("The file '" + fileName.str() + "' does not contains\nthe function named '" +
                          curveName.str() + "'.\n");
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
    m_extensions[extension] = kind;
}

void cResourceManager::registerKind(const cNarrowString& extension, int32_t kind, cResourceFactory factory,
                                    bool holdsDeviceObjects)
{
    registerExtension(extension, kind);
    m_kinds[kind] = {factory, holdsDeviceObjects};
}

void cResourceManager::unload(cResource* resource)
{
    m_deviceResources.erase(resource);
    const auto it = m_resources.find(toLowerAscii(resource->getName()));
    if (it != m_resources.end() && it->second.get() == resource)
        m_resources.erase(it);
}
