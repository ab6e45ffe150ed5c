#pragma once
// The waiter's floor plan: path points and their one-way links, read from a
// path document, and the shortest-route search over them. Stand points and
// path points are both read with cConfigSection's point reader, so a stand
// point placed on a path point compares equal to it.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class cTextNode;

class cPathGraph {
public:
    struct cPointOrder {
        bool operator()(const cPoint& a, const cPoint& b) const { return pointLess(a, b); }
    };
    using Links = std::map<cPoint, std::vector<cPoint>, cPointOrder>;

    // Numbers beyond this are not read.
    static constexpr int32_t lastPointNumber = 199;
    // A node whose best distance would reach this is never entered.
    static constexpr float unreached = 1000000.0f;

    // "Packs/Paths/1.xml" without the popcorn station, "Packs/Paths/2.xml" with it.
    static cNarrowString documentName(int32_t popcornLevel);

    // Replaces the graph with the node "PathPoints" of the document (none:
    // empty), then warns about every stand point under "Objects" that is on
    // no path point. `where` names the document in log lines.
    void load(const cTextNode& document, const cNarrowString& where);
    // The document through the resource manager; one that is not loaded is
    // logged and leaves the graph empty.
    void loadFromResources(int32_t popcornLevel);
    void clear();

    const Links& links() const { return m_links; }
    bool hasNode(const cPoint& position) const { return m_links.count(position) != 0; }
    size_t size() const { return m_links.size(); }
    // The stand points under "Objects" that no path point matches, by node name.
    std::vector<cNarrowString> strayStandPoints(const cTextNode& document) const;

    // Replaces route with the shortest route from start to goal: the waypoints
    // after start, goal last. True when start is goal (route empty) or a route
    // was found; false with an empty route when there is none.
    bool findRoute(const cPoint& start, const cPoint& goal, std::list<cPoint>& route) const;

private:
    // A link as the file wrote it, for the checks after loading.
    struct cWrittenLink {
        cNarrowString name; // of the path point it leaves
        cPoint to;
        cNarrowString text; // the position it leads to, as written
    };
    // Per node, the links it was stored with.
    using WrittenLinks = std::map<cPoint, std::vector<cWrittenLink>, cPointOrder>;
    void reportDeadEnds(const WrittenLinks& written, const cNarrowString& where) const;
    // The search works on node numbers in key order; links to positions that
    // are no node are left out, since the search never enters them.
    void buildIndex();
    int32_t indexOf(const cPoint& position) const;

    Links m_links;
    std::vector<cPoint> m_positions;
    std::vector<uint32_t> m_firstLink; // per node, into m_linkTarget; one extra at the end
    std::vector<int32_t> m_linkTarget;
    std::vector<float> m_linkLength;
};
