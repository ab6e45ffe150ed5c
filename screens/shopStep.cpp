/*
 * Reads one upgrade step's price, texts and cloud settings from an object's config section. Builds
 * the file names of the shop's configuration and pictures, and checks that a picture is loaded
 * before it is used.
 */
#include "screens/shopStep.h"

#include "engine/config/cConfigSection.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"

#include <string>

std::optional<cShopStep> readShopStep(const cConfigSection& section, int32_t next, std::string_view object)
{
    cShopStep step;
    // Every key of the step is built from its prefix and next, so all six keys belong to the same
    // step.
    const cNarrowString cost = numberedKey("cost_upgrade_", next);
    // A negative price is refused just like a missing one.
    if (!section.get(cost, step.price) || step.price < 0) {
        gameLog(cNarrowString("Shop object " + std::string(object) + " has no usable \"" + cost.str() +
                              "\"; its upgrade is not offered"));
        return std::nullopt;
    }
    step.title = section.text(numberedKey("name_upgrade_", next));
    step.cloudText = section.text(numberedKey("cloud_text_", next));
    // Unlike the price, the results of these reads are ignored.
    section.get(numberedKey("cloud_pos_", next), step.cloudPosition);
    section.get(numberedKey("cloud_size_", next), step.cloudSize);
    // Auto size holds only while both size components equal -1000, whether left at the default or
    // configured that way.
    step.cloudAutoSize = step.cloudSize.x == -1000.0f && step.cloudSize.y == -1000.0f;
    section.get(numberedKey("cloud_layout_", next), step.cloudLayout);
    return step;
}

cNarrowString shopObjectsFile(int32_t world)
{
    return cNarrowString("Config/shop_objects_" + std::to_string(world) + ".ini");
}

cNarrowString shopPreviewPath(int32_t world, std::string_view object, int32_t level, std::string_view suffix)
{
    return cNarrowString("Shop/Preview/" + std::to_string(world) + "/" + std::string(object) + "/upg_" +
                         std::to_string(level) + std::string(suffix) + ".dds");
}

cNarrowString shopIconPath(int32_t world, std::string_view object, int32_t next, std::string_view suffix)
{
    return cNarrowString("Shop/Icons/" + std::to_string(world) + "/" + std::string(object) + "/upg_" +
                         std::to_string(next) + std::string(suffix) + ".dds");
}

cNarrowString shopPicture(const cNarrowString& path)
{
    const cResourceManager* resources = getResourceManager();
    // A missing resource manager counts as a missing picture.
    if (resources && resources->isLoaded(path))
        return path;
    gameLog(cNarrowString("Shop picture " + path.str() + " is missing; nothing is shown in its place"));
    return cNarrowString();
}
