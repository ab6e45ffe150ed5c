#pragma once
// The resource kinds of the devices: shaders, textures, fonts and curves.
class cResourceManager;

void registerDeviceResources(cResourceManager& resources);
