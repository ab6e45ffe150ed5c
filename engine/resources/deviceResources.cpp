/*
 * Registers the extensions of shaders, textures, fonts and curves with the manager. Three texture
 * extensions share one kind, so getTexture finds any of them.
 */
#include "engine/resources/deviceResources.h"

#include "engine/fonts/cFont.h"
#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sprites/cCurve.h"

void registerDeviceResources(cResourceManager& resources)
{
    resources.registerKind("sh", resourceShader, &makeResource<cShaderResource>, true);
    resources.registerKind("dds", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("bmp", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("png", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("vnf", resourceFont, &makeResource<cFont>, true);
    // Curves hold no device objects, so a device release or restore passes them by.
    resources.registerKind("crv", resourceCurve, &makeResource<cCurve>, false);
}
