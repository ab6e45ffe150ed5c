#pragma once
// The configuration file of an effect, loaded with the other Config files;
// an empty one, with an error in the log, when it is not loaded.
#include "engine/base/cString.h"

class cIniReader;

const cIniReader& effectConfig(const char* fileName);
