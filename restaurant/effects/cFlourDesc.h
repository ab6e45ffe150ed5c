#pragma once
// The whole course of one flour puff: where it starts and how its place,
// size, turn and opacity change, each with a rate and a change of that rate.
#include "engine/base/cPoint.h"

struct cFlourDesc {
    cPoint position;
    float depth = 0.0f;
    cPoint direction; // not normalised: speed multiplies it as it is
    float speed = 0.0f;
    float speedRate = 0.0f;
    float scale = 0.0f;
    float scaleRate = 0.0f;
    float scaleAccel = 0.0f;
    float maxScale = 0.0f;
    float angle = 0.0f; // degrees
    float angleRate = 0.0f;
    float angleAccel = 0.0f;
    float alpha = 0.0f; // 0..255
    float alphaRate = 0.0f;
    float alphaAccel = 0.0f;
};
