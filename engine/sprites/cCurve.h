#pragma once
// A curve file: named curve functions read from an XML document.
#include "engine/files/cStream.h"
#include "engine/resources/cResource.h"
#include "engine/sprites/cCurveFunction.h"

#include <map>
#include <memory>

class cTextNode;

class cCurve : public cResource {
public:
    // Reads the named file through the file manager.
    cCurve(const cNarrowString& name, int32_t group);
    // Reads an open stream, closed once read.
    cCurve(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream);

    int32_t getKind() const override { return resourceCurve; }

    // By name in any mixture of capitals and small letters; null when absent.
    cCurveFunction* find(cNarrowString name) const;

private:
    void load(const cTextNode& root);

    std::map<cNarrowString, std::unique_ptr<cCurveFunction>> m_curves;
};
