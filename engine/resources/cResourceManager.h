#pragma once
// Loads every data file once, by name, into a resource of the kind its
// extension names; owns it until it is unloaded or its group is released.
#include "engine/base/cSingleton.h"
#include "engine/resources/cPreparedFile.h"
#include "engine/resources/cResource.h"

#include <map>
#include <memory>
#include <set>
#include <type_traits>

class cCurve;
class cCurveFunction;
class cFont;
class cIniReader;
class cSceneResource;
class cShaderResource;
class cTextNode;
class cTextureResource;

// Makes a resource of one kind from its name and group, and from what a load's worker prepared of
// its file (null: nothing; a kind that takes nothing prepared reads its file itself).
using cResourceFactory = std::unique_ptr<cResource> (*)(const cNarrowString& name, int32_t group,
                                                        std::unique_ptr<cPreparedFile> prepared);

template <class T>
std::unique_ptr<cResource> makeResource(const cNarrowString& name, int32_t group,
                                        std::unique_ptr<cPreparedFile> prepared)
{
    if constexpr (std::is_constructible_v<T, const cNarrowString&, int32_t, std::unique_ptr<cPreparedFile>>)
        return std::make_unique<T>(name, group, std::move(prepared));
    else
        return std::make_unique<T>(name, group);
}

class cResourceManager : public cSingleton<cResourceManager> {
public:
    cResourceManager();
    ~cResourceManager() override;

    // A name whose extension is not registered is ignored; a name already
    // loaded stays as it is, with its first group (and what was prepared for it goes).
    virtual void load(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared = nullptr);
    virtual void loadList(const cNarrowString& folder, bool recursive, int32_t group);
    virtual void unloadByName(const cNarrowString& name);
    virtual void releaseGroup(int32_t group);

    // Each getter is defined with the kinds (registerResourceKinds), where
    // the class it returns is known.
    virtual cShaderResource* getShader(const cNarrowString& name);
    virtual cTextureResource* getTexture(const cNarrowString& name);
    virtual cSceneResource* getScene(const cNarrowString& name);
    virtual cFont* getFont(const cNarrowString& name);
    virtual cTextNode* getTextDocument(const cNarrowString& name);
    virtual cIniReader* getIniFile(const cNarrowString& name);
    virtual cCurveFunction* getCurve(const cNarrowString& fileName, const cNarrowString& curveName);

    virtual void releaseAllDeviceObjects();
    virtual void restoreAllDeviceObjects();
    virtual void registerExtension(const cNarrowString& extension, int32_t kind);
    virtual void unload(cResource* resource);

    // The kinds are registered by the engine's root (registerResourceKinds):
    // the extension names the kind, the factory makes it, and kinds that hold
    // device objects follow the device's release and restore.
    void registerKind(const cNarrowString& extension, int32_t kind, cResourceFactory factory, bool holdsDeviceObjects);

    cCurve* getCurveFile(const cNarrowString& name);
    bool isLoaded(const cNarrowString& name) const;

private:
    // The loaded resource of that kind, or the getters' errors.
    cResource* find(const cNarrowString& name, int32_t kind) const;

    struct cKind {
        cResourceFactory factory = nullptr;
        bool holdsDeviceObjects = false;
    };

    std::map<cNarrowString, int32_t> m_extensions;
    std::map<int32_t, cKind> m_kinds;
    std::map<cNarrowString, std::unique_ptr<cResource>> m_resources;
    std::set<cResource*> m_deviceResources;
};

cResourceManager* getResourceManager();
