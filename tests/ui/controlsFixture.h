#pragma once
// The widgets' engine with every picture, font and configuration file of the
// sample data, on a 400 by 200 screen, and a visible, enabled screen object
// that carries the controls so that the frame updates them.
#include "engine/scene/cObject.h"
#include "widgetFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace controlstest {

class ControlsTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        if (IsSkipped())
            return;
        namespace fs = std::filesystem;
        const fs::path sample = OVENRUSH_BINARY_DIR "/app/Data";
        for (const char* folder : {"Menu", "Config"})
            for (const auto& entry : fs::recursive_directory_iterator(sample / folder))
                if (entry.is_regular_file() && entry.path().filename() != "config.ini")
                    filetest::writeBytes(data(fs::relative(entry.path(), sample).string()),
                                         filetest::readBytes(entry.path().string()));
    }
    void TearDown() override
    {
        m_screen.reset();
        WidgetTest::TearDown();
    }
    void startEngine(uint32_t width = 400, uint32_t height = 200)
    {
        WidgetTest::startEngine(width, height);
        m_resources->loadList("Config", false, 1);
        m_resources->loadList("Menu", true, 1);
        m_screen = std::make_unique<cObject>();
        m_screen->show();
        m_screen->enable();
    }
    // Whole folders of the sample data, for the scenes that draw from them.
    void copySampleFolders(std::initializer_list<const char*> folders)
    {
        namespace fs = std::filesystem;
        const fs::path sample = OVENRUSH_BINARY_DIR "/app/Data";
        for (const char* folder : folders)
            for (const auto& entry : fs::recursive_directory_iterator(sample / folder))
                if (entry.is_regular_file())
                    filetest::writeBytes(data(fs::relative(entry.path(), sample).string()),
                                         filetest::readBytes(entry.path().string()));
    }
    // Before the engine starts: a sample configuration file with some lines changed.
    void patchConfig(const std::string& name, const std::vector<std::pair<std::string, std::string>>& edits)
    {
        std::ifstream in(std::string(OVENRUSH_SOURCE_DIR) + "/data/" + name);
        std::stringstream text;
        text << in.rdbuf();
        std::string lines = text.str();
        for (const auto& [pattern, replacement] : edits)
            lines = std::regex_replace(lines, std::regex(pattern), replacement);
        filetest::writeBytes(data(name), filetest::iniBytes(lines));
    }
    cIniReader& ini(const char* name) { return *m_resources->getIniFile(cNarrowString(name)); }
    // Frames of 50 ms each.
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    void press() { WidgetTest::press(true); }
    void release() { WidgetTest::press(false); }
    // Frames until the condition holds; false after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    // A click there, after which the pointer rests in the lower-left corner of
    // an 800 by 600 screen, where the menus and panels have no control.
    void clickAt(const cPoint& at)
    {
        moveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        press();
        release();
        moveTo(2, 598);
    }

    std::unique_ptr<cObject> m_screen;
};

} // namespace controlstest
