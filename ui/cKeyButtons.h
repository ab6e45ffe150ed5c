#pragma once
// The buttons Enter and Escape stand for on a page or a panel: Enter its
// default (OK, Start, Play), Escape its way back (Back, Cancel, No). A
// question that destroys something gives both keys its keeping answer. A key
// reaches its button only while that button is shown and enabled, and is a
// whole click of it. A key that comes while its panel drops in is held, the
// first one only, and acts once the panel has landed.
#include <cstdint>

class cButton;

enum class eKeyPress : int32_t { none, enter, escape };

class cKeyButtons {
public:
    void setEnter(cButton* button) { m_enter = button; }
    void setEscape(cButton* button) { m_escape = button; }
    void set(cButton* enter, cButton* escape)
    {
        m_enter = enter;
        m_escape = escape;
    }
    bool takesEnter() const { return takes(m_enter); }
    bool takesEscape() const { return takes(m_escape); }
    void pressEnter() const { press(m_enter); }
    void pressEscape() const { press(m_escape); }

    void hold(eKeyPress key)
    {
        if (m_held == eKeyPress::none)
            m_held = key;
    }
    // The held key, now let go of.
    eKeyPress takeHeld()
    {
        const eKeyPress key = m_held;
        m_held = eKeyPress::none;
        return key;
    }

private:
    static bool takes(const cButton* button);
    static void press(cButton* button);

    cButton* m_enter = nullptr;
    cButton* m_escape = nullptr;
    eKeyPress m_held = eKeyPress::none;
};
