#pragma once
// Where the restaurant's objects find their level: the level's node in the
// current world's document, its graphics set, the path document of the
// restaurant's layout and the stand points it lists.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>

class cIniReader;
class cTextNode;

class cPlacement {
public:
    cPlacement() = delete;

    // "Level_<k>" of the current world's document; null (logged) when the
    // document or the node is missing.
    static cTextNode* levelNode();
    // "Level_" followed by the level number within the world.
    static cNarrowString levelNodeName();
    // "<document>/Level_<k>", as log lines name the node.
    static cNarrowString levelNodePath();
    // The profile's world set of the current level (1 or 2; 2 without a
    // profile), so that objects take their pictures from the world loaded.
    // Never pasted into a path as text.
    static int32_t graphicsSet();
    // "Game/Worlds/<set>/".
    static cNarrowString worldFolder(int32_t set);
    // The layout without the popcorn station, or with it.
    static cNarrowString pathDocumentName();
    static cTextNode* pathDocument();
    // The "control_point" of Objects/<node> of the path document; out is
    // untouched when anything is missing.
    static bool readStandPoint(const cNarrowString& node, cPoint& out);

    // Loaded configuration and documents by name; null when not loaded (logged).
    static const cIniReader* findIni(const cNarrowString& name);
    static cTextNode* findDocument(const cNarrowString& name);
    // The profile's upgrade field n; 0 without a profile.
    static int32_t upgrade(int n);
};
