#pragma once
// What the resource manager asks of every resource it keeps: its kind, name
// and group, and letting go of its device objects around a device reset.
#include "engine/base/cString.h"

#include <cstdint>

// Kind codes through which the typed getters check a resource's class.
enum eResourceKind : int32_t {
    resourceTexture = 0,
    resourceScene = 1,
    resourceDocument = 2,
    resourceIni = 3,
    resourceFont = 4,
    resourceShader = 5,
    resourceCurve = 6,
};

class cResourceInterface {
public:
    virtual int32_t getKind() const = 0;
    virtual const cNarrowString& getName() const = 0;
    virtual int32_t getGroup() const = 0;
    // Around a device reset, for the resources that hold device objects.
    virtual void releaseDeviceObjects() = 0;
    virtual void restoreDeviceObjects() = 0;
    virtual ~cResourceInterface() = default;
};
