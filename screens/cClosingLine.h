#pragma once
// A line under the status bar once the clock is out: what the day still waits
// for before it ends (guests to serve, money to collect from the tables, hands
// to empty first).
#include "ui/cText.h"

#include <array>
#include <memory>

class cPicture;

class cClosingLine : public cText {
public:
    explicit cClosingLine(cWidget* parent);
    ~cClosingLine() override;

    // One of the level's closing waits; only guests and money show a line,
    // and money that full hands cannot take says so.
    void setWait(int32_t wait);
    int32_t getWait() const { return m_wait; }

private:
    // Behind the words, so they read over whatever walks the wall.
    std::unique_ptr<cPicture> m_board;
    std::array<cWideString, 3> m_lines;
    int32_t m_wait = -1;
};
