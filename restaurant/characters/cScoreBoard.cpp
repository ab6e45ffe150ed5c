/*
 * Keeps one file-level pointer to the newest live cScoreBoard; destroying that board resets it to
 * null.
 */
#include "restaurant/characters/cScoreBoard.h"

namespace {

cScoreBoard* s_current = nullptr;

} // namespace

cScoreBoard* cScoreBoard::current()
{
    return s_current;
}

cScoreBoard::cScoreBoard()
{
    s_current = this;
}

cScoreBoard::~cScoreBoard()
{
    if (s_current == this)
        s_current = nullptr;
}
