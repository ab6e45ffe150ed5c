/*
 * Builds path files as text for the tests and wraps them as documents. pathText writes an optional
 * Objects section, where each stand is an element named by its object holding a control_point. It
 * then writes a PathPoints section of POINT_n elements, each with a position and point_k links
 * numbered from 1. pathDocument passes that text through utf16Document and serves it from a test
 * byte stream named Packs/Paths/test.xml.
 */
#pragma once
// Path documents made in the test: numbered points with positions and links,
// and stand points under "Objects".
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"

#include <memory>
#include <string>
#include <vector>

namespace pathtest {

struct cPointEntry {
    int number;
    std::string position;
    // Link values by key number; an empty text leaves the key out.
    std::vector<std::string> links;
};

struct cStandEntry {
    std::string object;
    std::string point;
};

inline std::string pathText(const std::vector<cPointEntry>& points, const std::vector<cStandEntry>& stands = {})
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<paths>\n";
    if (!stands.empty()) {
        text += "<Objects>\n";
        for (const cStandEntry& s : stands)
            text += "<" + s.object + "><control_point>" + s.point + "</control_point></" + s.object + ">\n";
        text += "</Objects>\n";
    }
    text += "<PathPoints>\n";
    for (const cPointEntry& p : points) {
        const std::string name = "POINT_" + std::to_string(p.number);
        text += "<" + name + "><position>" + p.position + "</position>";
        // Key numbers are the index plus one, so links {"200,100", "", "400,100"} write point_1
        // and point_3 but no point_2.
        for (size_t k = 0; k < p.links.size(); ++k)
            if (!p.links[k].empty())
                text += "<point_" + std::to_string(k + 1) + ">" + p.links[k] + "</point_" + std::to_string(k + 1) + ">";
        text += "</" + name + ">\n";
    }
    text += "</PathPoints>\n</paths>\n";
    return text;
}

inline std::unique_ptr<cTextDocument> pathDocument(const std::string& text)
{
    return std::make_unique<cTextDocument>("Packs/Paths/test.xml", 0,
                                           std::make_unique<cTestByteStream>(utf16Document(text)));
}

} // namespace pathtest
