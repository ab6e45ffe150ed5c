#pragma once
// The configuration of one upgrade step of a shop object, and the pictures of
// its items.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"
#include <cstdint>
#include <optional>
#include <string_view>

class cConfigSection;

struct cShopStep {
    int32_t price = 0;
    cWideString title;
    cWideString cloudText;
    cPoint cloudPosition;
    cPoint cloudSize{-1000.0f, -1000.0f};
    bool cloudAutoSize = true;
    cNarrowString cloudLayout = "0M";
};

// The keys of the step to `next` (2..4). Without a price the step cannot be
// sold: that is logged and gives nothing.
std::optional<cShopStep> readShopStep(const cConfigSection& section, int32_t next, std::string_view object);

// "Config/shop_objects_<world>.ini".
cNarrowString shopObjectsFile(int32_t world);
// "Shop/Preview/<world>/<object>/upg_<level><suffix>.dds"; suffix "", "_sp" or "_a".
cNarrowString shopPreviewPath(int32_t world, std::string_view object, int32_t level, std::string_view suffix);
// "Shop/Icons/<world>/<object>/upg_<next><suffix>.dds"; suffix "" or "_d".
cNarrowString shopIconPath(int32_t world, std::string_view object, int32_t next, std::string_view suffix);

// The picture when the shop's resources hold it; otherwise nothing is drawn
// in its place and the missing file is logged.
cNarrowString shopPicture(const cNarrowString& path);
