/*
 * Tells the resource manager which file extension loads which device resource kind, and which
 * factory builds it. The three picture extensions share the texture kind and factory, and curves
 * are the only kind registered with false as the last argument.
 */
#include "engine/devices/deviceResources.h"

#include "engine/core/cResourceManager.h"
#include "engine/devices/cCurve.h"
#include "engine/devices/cFont.h"
#include "engine/devices/cShaderResource.h"
#include "engine/devices/cTextureResource.h"

void registerDeviceResources(cResourceManager& resources)
{
    resources.registerKind("sh", resourceShader, &makeResource<cShaderResource>, true);
    resources.registerKind("dds", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("bmp", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("png", resourceTexture, &makeResource<cTextureResource>, true);
    resources.registerKind("vnf", resourceFont, &makeResource<cFont>, true);
    resources.registerKind("crv", resourceCurve, &makeResource<cCurve>, false);
}
