#pragma once
// The graphics manager's second face: turns file contents held in memory into
// device objects for the resources.
#include "engine/core/cSingleton.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class cTexture;
struct ImageInfo;
}

// Pool values of texture creation.
constexpr uint32_t poolDefault = 0;
constexpr uint32_t poolManaged = 1;

class cModelServices : public cSingleton<cModelServices> {
public:
    // Width, height and format come from the file. Bad data raises
    // "Direct3D function call failed\nD3DXCreateTextureFromFileInMemoryEx(...)\n" and the reason.
    virtual void createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                         uint32_t pool, platform::ImageInfo& info) = 0;
};

cModelServices* getModelServices();
