/*
 * Reads a vertex shader's bytes from its resource file once and keeps them, so the device shader
 * can be created from them again after releaseDeviceObjects; the handle stays 0 while no shader
 * exists.
 */
#include "engine/graphics/cShaderResource.h"

#include "engine/files/resourceFiles.h"
#include "engine/models/cModelServices.h"

#include <memory>

cShaderResource::cShaderResource(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    {
        const std::unique_ptr<cStream> stream = openResourceFile(name);
        m_bytes.resize(stream->getSize());
        // Resizing again to what read returned trims the buffer to the bytes actually read.
        m_bytes.resize(stream->read(m_bytes.data(), static_cast<uint32_t>(m_bytes.size())));
    }
    if (!getModelServices())
        throw std::string("The vertex shader '" + name.str() + "' cannot be loaded without the graphics device.");
    restoreDeviceObjects();
}

cShaderResource::~cShaderResource()
{
    releaseDeviceObjects();
}

void cShaderResource::releaseDeviceObjects()
{
    if (m_handle) {
        if (cModelServices* services = getModelServices())
            services->deleteVertexShader(m_handle);
        m_handle = 0;
    }
}

void cShaderResource::restoreDeviceObjects()
{
    // A shader already held is not created twice.
    if (m_handle)
        return;
    if (cModelServices* services = getModelServices())
        services->createVertexShader(m_bytes.data(), m_bytes.size(), m_handle);
}
