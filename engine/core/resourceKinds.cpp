/*
 * Fills the resource manager's registry. Each registerKind call ties an extension to a kind
 * number, a factory for the matching class and a flag. The flag is true for scenes, shaders,
 * textures and fonts, and false for INI, XML and curve files. registerResourceKinds first
 * registers the document kinds and then the rest. The typed getters below cast find's result to
 * the class registered for that kind.
 */
#include "engine/core/resourceKinds.h"

#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/fonts/cFont.h"
#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/models/cSceneResource.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sprites/cCurve.h"

#include <string>

void registerDocumentKinds(cResourceManager& resources)
{
    resources.registerKind("ini", resourceIni, &makeResource<cIniFile>, false);
    resources.registerKind("xml", resourceDocument, &makeResource<cTextDocument>, false);
    resources.registerKind("x", resourceScene, &makeResource<cSceneResource>, true);
}

void registerResourceKinds(cResourceManager& resources)
{
    registerDocumentKinds(resources);
    resources.registerKind("sh", resourceShader, &makeResource<cShaderResource>, true);
    // Each extension listed on the texture class gets its own entry, and all of them map to the
    // texture kind.
    for (const char* extension : cTextureResource::extensions)
        resources.registerKind(extension, resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("vnf", resourceFont, &makeResource<cFont>, true);
    resources.registerKind("crv", resourceCurve, &makeResource<cCurve>, false);
}

cShaderResource* cResourceManager::getShader(const cNarrowString& name)
{
    // find throws for a missing name or another kind, so the cast only ever sees the matching
    // class.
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
    // A missing curve file throws inside getCurveFile before the function is searched for.
    cCurveFunction* curve = getCurveFile(fileName)->find(curveName);
    if (!curve)
        throw std::string("The file '" + fileName.str() + "' does not contains\nthe function named '" +
                          curveName.str() + "'.\n");
    return curve;
}
