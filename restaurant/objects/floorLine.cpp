#include "restaurant/objects/floorLine.h"

#include "engine/sprites/cSprite.h"

#include <cmath>

float floorLine(const cSprite& picture)
{
    const float height = picture.getLayerFrameSize(0).y * std::fabs(picture.getScale().y);
    const float top = picture.getPosition().y - (picture.testTransformFlag(transformCentered) ? height / 2.0f : 0.0f);
    return top + height;
}
