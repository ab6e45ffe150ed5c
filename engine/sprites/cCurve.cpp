/*
 * Loads a curve resource from a text document. The root's count attribute bounds which Curve<k>
 * children are taken. Each child with a non-empty name attribute is sampled into a cCurveSampled
 * and stored under its lower-cased name. find lower-cases its argument the same way, so lookups
 * ignore case. Both constructors build the document and hand its root to load.
 */
#include "engine/sprites/cCurve.h"

#include "engine/config/cTextDocument.h"
#include "engine/sprites/cCurveSampled.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

void lowerCase(std::string& text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

// k when the name is "Curve" followed by k in plain decimal, 1 <= k <= count.
uint32_t curveNumber(const std::string& name, uint32_t count)
{
    const std::string prefix = "Curve";
    // Rejects the bare prefix and a leading zero, so "Curve01" never stands for Curve1.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0')
        return 0;
    uint64_t k = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        k = k * 10 + static_cast<uint64_t>(name[i] - '0');
        // Checking against count inside the loop also keeps k from overflowing on a long run of
        // digits.
        if (k > count)
            return 0;
    }
    return static_cast<uint32_t>(k);
}

} // namespace

cCurve::cCurve(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    const cTextDocument document(name, group);
    load(document);
}

cCurve::cCurve(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream) : cResource(name, group)
{
    const cTextDocument document(name, group, std::move(stream));
    load(document);
}

void cCurve::load(const cTextNode& root)
{
    cWideString text;
    root.getAttribute(text, L"count");
    uint32_t count = 0;
    // A missing or unreadable count stays 0, so curveNumber rejects every child.
    text.toUInt(count);

    // Curve1 to Curve<count> in number order; visiting only the children that
    // exist gives the same result as asking for every number.
    std::map<uint32_t, const cTextNode*> elements;
    auto child = root.childrenBegin();
    for (uint32_t i = 0; i < root.childCount(); ++i, ++child) {
        if (const uint32_t k = curveNumber(child->first.str(), count))
            elements.emplace(k, child->second);
    }

    for (const auto& [k, element] : elements) {
        cWideString curveName;
        element->getAttribute(curveName, L"name");
        std::string key = curveName.toNarrow().str();
        if (key.empty())
            continue;
        lowerCase(key);
        auto function = std::make_unique<cCurveSampled>(*element);
        // emplace keeps the first curve for a key. A later element whose name repeats, or differs
        // only in case, is sampled and then dropped.
        m_curves.emplace(cNarrowString(key), std::move(function));
    }
}

cCurveFunction* cCurve::find(cNarrowString name) const
{
    // name arrives by value, so lower-casing it leaves the caller's string alone.
    lowerCase(name.str());
    const auto it = m_curves.find(name);
    return it == m_curves.end() ? nullptr : it->second.get();
}
