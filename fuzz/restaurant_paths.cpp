/*
 * Reads the input as a text document, loads a path graph from it, then searches routes between
 * each pair among the graph's first six linked nodes, a node to itself included; a thrown text
 * ends the input quietly.
 */
#include "engine/config/cTextDocument.h"
#include "restaurant/characters/cPathGraph.h"
#include "tests/engine/files/testByteStream.h"

#include <list>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const cTextDocument document(
            "fuzz.xml", 0, std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        cPathGraph graph;
        graph.load(document, cNarrowString("fuzz.xml"));
        // Searches between the first few nodes, both ways.
        std::list<cPoint> route;
        size_t i = 0;
        for (const auto& from : graph.links()) {
            size_t j = 0;
            for (const auto& to : graph.links()) {
                graph.findRoute(from.first, to.first, route);
                // At most 36 searches: three nodes give nine, all into the one reused list.
                if (++j == 6)
                    break;
            }
            if (++i == 6)
                break;
        }
    } catch (const cNarrowString&) {
    }
    return 0;
}
