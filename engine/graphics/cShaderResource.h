#pragma once
// A vertex-shader file ("sh"): the shader's function tokens, kept so the shader can be made again
// after a device reset, and the device's handle of it.
#include "engine/resources/cResource.h"

#include <cstdint>
#include <vector>

class cShaderResource : public cResource {
public:
    // Reads the file through the file manager; needs the graphics manager's model services.
    cShaderResource(const cNarrowString& name, int32_t group);
    // Deletes a shader still held, so none is left behind on the device.
    ~cShaderResource() override;

    int32_t getKind() const override { return resourceShader; }
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    // 0 while no shader is made.
    uint32_t getHandle() const { return m_handle; }

private:
    uint32_t m_handle = 0;
    std::vector<uint8_t> m_bytes;
};
