#pragma once
// The first state: logo pictures grouped into numbered screens, shown one
// screen after another; a click or Esc, Space or Enter fades the current
// screen out at once.
#include "engine/scene/cObject.h"

#include <memory>
#include <vector>

class cIniReader;
class cLogoPicture;

class cLogoScreen : public cObject {
public:
    // Reads "show_logo" of the settings and "Config/logo.ini", which must be loaded.
    explicit cLogoScreen(cWidget* owner);
    ~cLogoScreen() override;

    void update() override;
    void loadLogos(const cIniReader& ini, const cWideString& section);
    void skip();

    bool isFinished() const { return m_finished; }
    uint32_t getCurrentScreen() const { return m_currentScreen; }
    uint32_t getLastScreen() const { return m_lastScreen; }
    const std::vector<std::unique_ptr<cLogoPicture>>& getPictures() const { return m_pictures; }

private:
    static void onSkip(void* screen);

    bool m_finished = false;
    bool m_showLogo = true;
    float m_appearTime = 0.0f;
    float m_disappearTime = 0.0f;
    float m_skipDisappearTime = 0.1f;
    uint32_t m_lastScreen = 0;
    uint32_t m_currentScreen = 0;
    std::vector<std::unique_ptr<cLogoPicture>> m_pictures;
};
