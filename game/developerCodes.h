#pragma once
// The typed developer codes: the last 30 key codes, matched at their end.
#include <string>

void recordCheatKey(char key);
// True when the buffer ends with code; the buffer then starts over.
bool matchCheatCode(const std::string& code);
const std::string& getCheatKeys();
void resetCheatKeys();
