/*
 * Fuzzes the text-document parser and the typed reads of its nodes. The document is walked from
 * its root: each node's value is read as every type and its name attribute is fetched. Each of the
 * node's first children is then read as a config key before being walked itself. cNarrowString
 * throws from parsing or walking end the run quietly.
 */
#include "engine/config/cConfigSection.h"
#include "engine/config/cTextDocument.h"
#include "tests/engine/files/testByteStream.h"

namespace {

// A bounded walk: the fuzzer's own recursion must not be what runs out.
void visit(const cTextNode& node, int depth)
{
    node.valueNarrow();
    node.valueColor();
    node.valueVector2();
    node.valueInt64();
    node.valueDouble();
    cWideString text;
    node.getAttribute(text, L"name");
    cTextNode* child = nullptr;
    cNarrowString name;
    // Only the first 8 children of each node are read, so a very wide node cannot make one run
    // slow.
    for (uint32_t i = 0; depth < 16 && i < node.childCount() && i < 8; ++i) {
        // A child that childAt cannot give, or whose name countChildren does not find, is skipped.
        if (!node.childAt(i, child, &name) || node.countChildren(name) == 0)
            continue;
        // The loaders' typed reads of the child as a key.
        const cConfigSection section(node);
        // The section wraps the parent node, so each read below looks the child's name up among
        // the parent's children.
        cPoint point;
        float edges[4] = {};
        uint32_t color = 0;
        section.get(name, point);
        section.get(name, edges);
        section.getColor(name, color);
        section.points(name);
        visit(*child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const cTextDocument document(
            "fuzz.xml", 0, std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        visit(document, 0);
    } catch (const cNarrowString&) {
    }
    return 0;
}
