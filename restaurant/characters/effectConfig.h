#pragma once
// The configuration file of an effect, loaded with the other Config files.
#include "engine/core/cString.h"

class cIniReader;

const cIniReader& effectConfig(const char* fileName);
