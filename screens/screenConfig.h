#pragma once
// The loaded configuration file of a menu page; a file that is not loaded
// fails with the resource manager's error.
#include "engine/base/cString.h"

class cIniReader;

const cIniReader& screenConfig(const char* name);
