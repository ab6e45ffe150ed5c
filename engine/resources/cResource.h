#pragma once
// Everything the resource manager loads by name: its name, group and kind.
#include "engine/resources/cResourceInterface.h"

class cResource : public cResourceInterface {
public:
    cResource(const cNarrowString& name, int32_t group) : m_group(group), m_name(name) {}

    const cNarrowString& getName() const override { return m_name; }
    int32_t getGroup() const override { return m_group; }
    void releaseDeviceObjects() override {}
    void restoreDeviceObjects() override {}
    virtual void setGroup(int32_t group) { m_group = group; }

private:
    int32_t m_group;
    cNarrowString m_name;
};
