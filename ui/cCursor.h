#pragma once
// The game's own mouse pointer: a picture that follows the input manager's
// cursor and shows NORMAL, ACTIVE (resting on a receiver that asks for it, see
// cDrawable::showsActiveCursor) or PRESSED (left button held). It never takes a
// press itself. One instance, reached through getCursor.
#include "engine/base/cSingleton.h"
#include "ui/cPicture.h"

class cCursor : public cPicture, public cSingleton<cCursor> {
public:
    enum eCursorState : int32_t { cursorNormal = 0, cursorActive = 1, cursorPressed = 2 };

    // Reads "Config/cursor.ini", which must be loaded, and shows NORMAL.
    cCursor();
    ~cCursor() override;

    int32_t getType() const override { return widgetCursor; }
    void update() override;
    // Ignores its arguments: the pictures come from "Config/cursor.ini", the
    // picture keys from its section "COMMON".
    void load(const cIniReader& ini, const cWideString& section) override;

    // States outside 0..2 are ignored.
    void setState(int32_t state);
    int32_t getState() const { return m_state; }
    // The left button was held at the last update.
    bool isPressed() const { return m_pressed; }
    const cWideString& getPictureName(int32_t state) const { return m_pictures[state == 1 ? 1 : state == 2 ? 2 : 0]; }

private:
    void readConfig();

    cWideString m_pictures[3];
    bool m_pressed = false;
    int32_t m_state = cursorNormal;
};

// The cursor, or null when there is none.
cCursor* getCursor();
