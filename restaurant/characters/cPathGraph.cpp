/*
 * Loads the waiter's walking graph from a level's path document and finds shortest routes over it.
 * load reads the numbered path points and their links into m_links. buildIndex then flattens them
 * into node positions and per-node link ranges, targets and lengths, which indexOf, reportDeadEnds
 * and findRoute read. Every change to m_links must be followed by buildIndex. Faults found in the
 * file are only logged.
 */
#include "restaurant/characters/cPathGraph.h"

#include "engine/base/conversions.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cTextNode.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// The search's own record: node numbers instead of positions.
struct cCandidate {
    int32_t node;
    float distance;
    int32_t previous; // -1: none
};

} // namespace

// Popcorn level 0 reads the first document; any other value, negative included, reads the second.
cNarrowString cPathGraph::documentName(int32_t popcornLevel)
{
    return cNarrowString(popcornLevel == 0 ? "Packs/Paths/1.xml" : "Packs/Paths/2.xml");
}

void cPathGraph::clear()
{
    m_links.clear();
    buildIndex();
}

void cPathGraph::load(const cTextNode& document, const cNarrowString& where)
{
    m_links.clear();
    WrittenLinks written;
    const cConfigSection root(document, where);
    if (const std::optional<cConfigSection> points = root.record("PathPoints")) {
        // Numbers with no record are skipped, so gaps below lastPointNumber are allowed.
        for (int32_t n = 1; n <= lastPointNumber; ++n) {
            const cNarrowString name = numberedKey("POINT_", n);
            const std::optional<cConfigSection> point = points->record(name);
            if (!point)
                continue;
            cPoint position;
            if (!point->get("position", position)) {
                gameLog(cNarrowString(where.str() + ": path point " + name.str() + " has no position; skipped"));
                continue;
            }
            std::vector<cPoint> links;
            std::vector<cWrittenLink> writtenHere;
            // Links are read as point_1, point_2 and so on until one equals the default point,
            // which ends the list; a link to the default point cannot be written.
            for (int32_t k = 1;; ++k) {
                cPoint link;
                point->get(numberedKey("point_", k), link);
                if (pointEquals(link, cPoint()))
                    break;
                // A leg of length 0 has no direction to walk in.
                if (pointEquals(link, position)) {
                    gameLog(
                        cNarrowString(where.str() + ": path point " + name.str() + " links to itself; link dropped"));
                    continue;
                }
                links.push_back(link);
                writtenHere.push_back({name, link, point->name(numberedKey("point_", k))});
            }
            // A point with no kept links becomes no node; links aimed at it are dropped by
            // buildIndex and reported as leading to no path point.
            if (!links.empty()) {
                // Two records at the same position: the later number's links replace the
                // earlier's.
                m_links[position] = std::move(links);
                written[position] = std::move(writtenHere);
            }
        }
    }
    buildIndex();
    reportDeadEnds(written, where);
    for (const cNarrowString& object : strayStandPoints(document))
        gameLog(cNarrowString(where.str() + ": the stand point of " + object.str() +
                              " is on no path point; the waiter cannot reach it"));
}

void cPathGraph::reportDeadEnds(const WrittenLinks& written, const cNarrowString& where) const
{
    // One-way links are allowed; one that leaves the waiter where no route
    // leads back, or that leads nowhere, is a fault in the file. Each node's
    // reach is walked once, when first asked: a damaged file may hold
    // thousands of links.
    const size_t count = m_positions.size();
    std::set<std::pair<int32_t, int32_t>> links;
    for (size_t node = 0; node < count; ++node)
        for (uint32_t l = m_firstLink[node]; l < m_firstLink[node + 1]; ++l)
            links.emplace(static_cast<int32_t>(node), m_linkTarget[l]);
    // An empty entry means that node's reach has not been walked yet.
    std::vector<std::vector<bool>> reach(count);
    const auto reaches = [&](int32_t from, int32_t to) {
        std::vector<bool>& seen = reach[static_cast<size_t>(from)];
        if (seen.empty()) {
            seen.assign(count, false);
            seen[static_cast<size_t>(from)] = true;
            std::vector<int32_t> open{from};
            while (!open.empty()) {
                const auto node = static_cast<size_t>(open.back());
                open.pop_back();
                for (uint32_t l = m_firstLink[node]; l < m_firstLink[node + 1]; ++l)
                    if (!seen[static_cast<size_t>(m_linkTarget[l])]) {
                        seen[static_cast<size_t>(m_linkTarget[l])] = true;
                        open.push_back(m_linkTarget[l]);
                    }
            }
        }
        return seen[static_cast<size_t>(to)];
    };
    for (const auto& [position, pointLinks] : written) {
        const int32_t from = indexOf(position);
        for (const cWrittenLink& link : pointLinks) {
            const int32_t to = indexOf(link.to);
            // A link passes when its target is a node and a way back exists, direct or by any
            // route. With A to B, B to C and C to A, the walk from B finds A through C, so nothing
            // is logged.
            if (to >= 0 && (links.count({to, from}) != 0 || reaches(to, from)))
                continue;
            const std::string start = where.str() + ": path point " + link.name.str() + " links to " + link.text.str();
            gameLog(cNarrowString(to < 0
                                      ? start + ", which is no path point; the waiter never takes that link"
                                      : start + " one way, and no route leads back: a waiter sent there stays there"));
        }
    }
}

void cPathGraph::loadFromResources(int32_t popcornLevel)
{
    const cNarrowString name = documentName(popcornLevel);
    cResourceManager* resources = getResourceManager();
    cTextNode* document = nullptr;
    // A document not yet loaded and one whose fetch throws are both treated as missing.
    if (resources && resources->isLoaded(name)) {
        try {
            document = resources->getTextDocument(name);
        } catch (...) {
            document = nullptr;
        }
    }
    if (!document) {
        gameLog(cNarrowString("Path document " + name.str() + " is not loaded; the waiter has no paths"));
        // Clearing keeps the previous graph from being walked.
        clear();
        return;
    }
    load(*document, name);
}

std::vector<cNarrowString> cPathGraph::strayStandPoints(const cTextNode& document) const
{
    std::vector<cNarrowString> stray;
    cTextNode* objects = nullptr;
    if (!document.findChild("Objects", objects) || !objects)
        return stray;
    cTextNode* child = nullptr;
    cNarrowString name;
    // The walk stops at the first index childAt declines.
    for (uint32_t i = 0; objects->childAt(i, child, &name); ++i) {
        if (!child)
            continue;
        cPoint stand;
        // An object with no control_point counts as stray, as does one whose point is no node.
        if (!cConfigSection(*child).get("control_point", stand) || !hasNode(stand))
            stray.push_back(name);
    }
    return stray;
}

void cPathGraph::buildIndex()
{
    m_positions.clear();
    m_firstLink.clear();
    m_linkTarget.clear();
    m_linkLength.clear();
    m_positions.reserve(m_links.size());
    for (const auto& entry : m_links)
        m_positions.push_back(entry.first);
    // m_firstLink gets one offset per node plus a closing one, so node n's links run from
    // m_firstLink[n] up to m_firstLink[n + 1]; nodes keeping 2 and 3 links give 0, 2, 5.
    for (const auto& [position, links] : m_links) {
        m_firstLink.push_back(static_cast<uint32_t>(m_linkTarget.size()));
        for (const cPoint& link : links) {
            // indexOf needs every position already in m_positions, hence the second pass; targets
            // that are not nodes are dropped here, so offsets count kept links only.
            const int32_t target = indexOf(link);
            if (target < 0)
                continue;
            m_linkTarget.push_back(target);
            m_linkLength.push_back(vectorLength(link - position));
        }
    }
    m_firstLink.push_back(static_cast<uint32_t>(m_linkTarget.size()));
}

int32_t cPathGraph::indexOf(const cPoint& position) const
{
    // The binary search holds only while m_positions follows m_links' iteration order and that
    // order agrees with pointLess.
    const auto it = std::lower_bound(m_positions.begin(), m_positions.end(), position, pointLess);
    if (it == m_positions.end() || !pointEquals(*it, position))
        return -1;
    return static_cast<int32_t>(it - m_positions.begin());
}

bool cPathGraph::findRoute(const cPoint& start, const cPoint& goal, std::list<cPoint>& route) const
{
    route.clear();
    // A start equal to the goal succeeds with an empty route.
    if (pointEquals(start, goal))
        return true;
    // A start or goal off the graph has no links or is never entered.
    const int32_t from = indexOf(start);
    const int32_t to = indexOf(goal);
    if (from < 0 || to < 0)
        return false;

    // Dijkstra over a candidate list kept in stable distance order: among equal
    // distances the record that came earlier stays first, so of two equally
    // long routes the one found first is walked.
    const size_t count = m_positions.size();
    // These record each node's best known leg so the route can be traced back once the goal's
    // record has left the list.
    std::vector<float> bestDistance(count, unreached);
    std::vector<int32_t> bestPrevious(count, -1);
    std::vector<cCandidate> candidates;
    candidates.reserve(count + 1);
    candidates.push_back({from, 0.0f, -1});

    while (!candidates.empty()) {
        // Insertion sort: stable, and the list is nearly sorted already.
        for (size_t i = 1; i < candidates.size(); ++i) {
            const cCandidate moving = candidates[i];
            size_t j = i;
            for (; j > 0 && moving.distance < candidates[j - 1].distance; --j)
                candidates[j] = candidates[j - 1];
            candidates[j] = moving;
        }
        const cCandidate record = candidates.front();
        candidates.erase(candidates.begin());

        // The goal is tested when its record is taken, not when listed, so its distance is final
        // by then.
        if (record.node == to) {
            cCandidate at = record;
            // Walks back through bestPrevious, pushing each node to the front; the start is never
            // pushed. With S to A to G, G goes in, then A, whose previous is S, so the route is A,
            // G.
            for (size_t steps = 0; steps <= count; ++steps) {
                route.push_front(m_positions[static_cast<size_t>(at.node)]);
                if (at.previous == from || at.previous < 0)
                    break;
                const int32_t previous = at.previous;
                if (pointEquals(m_positions[static_cast<size_t>(previous)], cPoint()))
                    break;
                at = {previous, bestDistance[static_cast<size_t>(previous)],
                      bestPrevious[static_cast<size_t>(previous)]};
            }
            return true;
        }

        const uint32_t end = m_firstLink[static_cast<size_t>(record.node) + 1];
        for (uint32_t l = m_firstLink[static_cast<size_t>(record.node)]; l < end; ++l) {
            const int32_t next = m_linkTarget[l];
            // Stepping straight back to where the record came from can only lengthen a route,
            // since every kept leg has nonzero length.
            if (next == record.previous)
                continue;
            const float distance = record.distance + m_linkLength[l];
            auto listed = std::find_if(candidates.begin(), candidates.end(),
                                       [next](const cCandidate& c) { return c.node == next; });
            const auto slot = static_cast<size_t>(next);
            // A listed node is lowered in place; an unlisted one is listed only if the new
            // distance beats its best, which also keeps nodes already taken from coming back.
            if (listed != candidates.end()) {
                if (listed->distance > distance) {
                    listed->distance = distance;
                    listed->previous = record.node;
                    bestDistance[slot] = distance;
                    bestPrevious[slot] = record.node;
                }
            } else if (bestDistance[slot] > distance) {
                candidates.push_back({next, distance, record.node});
                bestDistance[slot] = distance;
                bestPrevious[slot] = record.node;
            }
        }
    }
    return false;
}
