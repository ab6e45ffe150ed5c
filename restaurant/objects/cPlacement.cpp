#include "restaurant/objects/cPlacement.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cTextNode.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "game/cPlayerProfile.h"

#include <string>

cNarrowString cPlacement::levelNodeName()
{
    const cPlayerProfile* profile = getPlayerProfile();
    return numberedKey("Level_", profile ? profile->getLevelInWorld() : 1);
}

cNarrowString cPlacement::levelNodePath()
{
    const cPlayerProfile* profile = getPlayerProfile();
    const std::string document = profile ? profile->getLevelDocument().str() : std::string();
    return cNarrowString(document + "/" + levelNodeName().str());
}

cTextNode* cPlacement::levelNode()
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (!profile)
        return nullptr;
    cTextNode* document = findDocument(profile->getLevelDocument());
    if (!document)
        return nullptr;
    const cNarrowString name = levelNodeName();
    cTextNode* node = nullptr;
    if (!document->findChild(name, node) || !node) {
        // Every object that places itself asks: said once.
        const std::string text =
            "Error: the level document \"" + profile->getLevelDocument().str() + "\" has no " + name.str();
        gameLogOnce(text, cNarrowString(text));
        return nullptr;
    }
    return node;
}

int32_t cPlacement::graphicsSet()
{
    const cPlayerProfile* profile = getPlayerProfile();
    return profile && profile->getWorldSet() == 1 ? 1 : 2;
}

cNarrowString cPlacement::worldFolder(int32_t set)
{
    return cNarrowString("Game/Worlds/" + std::to_string(set == 1 ? 1 : 2) + "/");
}

cNarrowString cPlacement::pathDocumentName()
{
    const cPlayerProfile* profile = getPlayerProfile();
    const bool popcorn = profile && profile->getUpgrade<cPlayerProfile::popcornStationLevel>() > 0;
    return cNarrowString(popcorn ? "Packs/Paths/2.xml" : "Packs/Paths/1.xml");
}

cTextNode* cPlacement::pathDocument()
{
    return findDocument(pathDocumentName());
}

bool cPlacement::readStandPoint(const cNarrowString& node, cPoint& out)
{
    cTextNode* document = pathDocument();
    cTextNode* objects = nullptr;
    cTextNode* object = nullptr;
    if (!document || !document->findChild("Objects", objects) || !objects || !objects->findChild(node, object) ||
        !object)
        return false;
    return cConfigSection(*object, node).get("control_point", out);
}

const cIniReader* cPlacement::findIni(const cNarrowString& name)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return nullptr;
    try {
        return resources->getIniFile(name);
    } catch (...) {
        gameLog(cNarrowString("Error: the configuration \"" + name.str() + "\" is not loaded"));
        return nullptr;
    }
}

cTextNode* cPlacement::findDocument(const cNarrowString& name)
{
    cResourceManager* resources = getResourceManager();
    if (!resources || name.empty())
        return nullptr;
    try {
        return resources->getTextDocument(name);
    } catch (...) {
        gameLog(cNarrowString("Error: the document \"" + name.str() + "\" is not loaded"));
        return nullptr;
    }
}

int32_t cPlacement::upgrade(int n)
{
    const cPlayerProfile* profile = getPlayerProfile();
    return profile ? profile->getUpgrade(n) : 0;
}
