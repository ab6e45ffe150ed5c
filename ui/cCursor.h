#pragma once
// The game's own mouse pointer: a picture that follows the input manager's
// cursor and shows NORMAL, ACTIVE (over something clickable) or PRESSED (left
// button held). One instance, reached through getCursor.
#include "engine/core/cSingleton.h"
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
    void onEnable() override;
    void onDisable() override;

    // States outside 0..2 are ignored.
    void setState(int32_t state);
    int32_t getState() const { return m_state; }
    void setWidgetHover(bool hover) { m_widgetHover = hover; }
    bool isWidgetHover() const { return m_widgetHover; }
    void setLevelHover(bool hover) { m_levelHover = hover; }
    bool isLevelHover() const { return m_levelHover; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    bool isPressed() const { return m_pressed; }
    const cWideString& getPictureName(int32_t state) const { return m_pictures[state == 1 ? 1 : state == 2 ? 2 : 0]; }

    // Run on every widget of the screen each frame: a hovered button among
    // them sets the widget-hover flag, which only the game clears.
    void collectHover(cWidget* widget);

    static void onPress(void* cursor);
    static void onRelease(void* cursor);

private:
    void readConfig();

    cWideString m_pictures[3];
    bool m_widgetHover = false;
    bool m_levelHover = false;
    bool m_pressed = false;
    int32_t m_state = cursorNormal;
};

// The cursor, or null when there is none.
cCursor* getCursor();
