#pragma once
// An engine start for the graphics tests: file, resource and settings managers
// over a temporary data folder, a window, and the graphics manager on it.
#include "engine/core/cResourceManager.h"
#include "engine/core/cSettingsManager.h"
#include "engine/core/fileManagerFixture.h"
#include "engine/devices/cGraphics.h"
#include "platform/window/cWindow.h"

#include <memory>

namespace graphicstest {

using namespace filetest;

class GraphicsTest : public FileManagerTest {
protected:
    // The "Graphics" lines of the data folder's config.ini.
    void writeSettings(const std::string& graphicsLines)
    {
        writeBytes(data("Config/Config.ini"),
            iniBytes("[Game]\napp_folder=\"Oven Rush\"\n" + (graphicsLines.empty() ? "" : "[Graphics]\n" + graphicsLines)));
    }
    void startManagers()
    {
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        m_settings = std::make_unique<cSettingsManager>();
    }
    void startGraphics()
    {
        uint32_t width = 800, height = 600;
        m_settings->getUInt(L"Graphics", L"width", width);
        m_settings->getUInt(L"Graphics", L"height", height);
        m_window = std::make_unique<platform::cWindow>("graphics test", width, height);
        m_graphics = std::make_unique<cGraphics>(m_window.get());
    }
    void start(const std::string& graphicsLines = "")
    {
        writeSettings(graphicsLines);
        startManagers();
        startGraphics();
    }
    void stop()
    {
        m_graphics.reset();
        m_window.reset();
        m_settings.reset();
        m_resources.reset();
        m_files.reset();
    }
    void TearDown() override { stop(); }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<cGraphics> m_graphics;
};

} // namespace graphicstest
