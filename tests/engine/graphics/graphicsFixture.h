#pragma once
// An engine start for the graphics tests: file, resource and settings managers
// over a temporary data folder, a window, and the graphics manager on it.
#include "engine/base/errors.h"
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/records/cRenderBlock.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/imageFiles.h"
#include "platform/window/cWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace graphicstest {

using namespace filetest;

class GraphicsTest : public FileManagerTest {
protected:
    // The "Graphics" lines of the data folder's config.ini.
    void writeSettings(const std::string& graphicsLines)
    {
        writeBytes(data("Config/Config.ini"), iniBytes("[Game]\napp_folder=\"Oven Rush\"\n" +
                                                       (graphicsLines.empty() ? "" : "[Graphics]\n" + graphicsLines)));
    }
    void startManagers()
    {
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerResourceKinds(*m_resources);
        m_settings = std::make_unique<cSettingsManager>();
    }
    // Builds the manager; tests that stand in a device state pass their own class.
    std::function<std::unique_ptr<cGraphics>(platform::cWindow*)> m_makeGraphics = [](platform::cWindow* window) {
        return std::make_unique<cGraphics>(window);
    };

    void startGraphics()
    {
        uint32_t width = 800, height = 600;
        m_settings->getUInt(L"Graphics", L"width", width);
        m_settings->getUInt(L"Graphics", L"height", height);
        m_window = std::make_unique<platform::cWindow>("graphics test", width, height);
        m_graphics = m_makeGraphics(m_window.get());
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

    // A small screen for pixel tests.
    void startScreen(const std::string& extraLines = "") { start("width=64\nheight=64\n" + extraLines); }

    // An axis-aligned quad of one colour, covering x0..x1 and y0..y1 in pixels.
    static cRenderBlock quad(float x0, float y0, float x1, float y1, uint32_t color = 0xFFFFFFFFu)
    {
        cRenderBlock block;
        block.vertices[0] = {x0, y0, color};
        block.vertices[1] = {x1, y0, color};
        block.vertices[2] = {x0, y1, color};
        block.vertices[3] = {x1, y1, color};
        block.texCoords[0] = {0.0f, 0.0f, 1.0f, 1.0f};
        block.texCoords[1] = {0.0f, 0.0f, 1.0f, 1.0f};
        return block;
    }
    static cDrawRecord record(const cRenderBlock& block, uint32_t flags = 0, cTextureResource* texture = nullptr)
    {
        cDrawRecord r;
        r.block = &block;
        r.flags = flags;
        r.textures[0] = texture;
        return r;
    }
    void frame(const std::vector<cDrawRecord>& records)
    {
        m_graphics->beginFrame();
        for (const cDrawRecord& r : records)
            m_graphics->drawItem(r);
        m_graphics->endFrame();
    }
    // The picture as the last frame left it, not yet shown (the present follows at the next begin).
    uint32_t pixel(uint32_t x, uint32_t y)
    {
        const auto p = m_graphics->readPicture(x, y, 1, 1);
        return p.empty() ? 0xDEADBEEFu : (p[0] | 0xFF000000u);
    }
    // An uncompressed 32-bit DDS texture file in the data folder (before the start).
    void writeTexture(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels)
    {
        std::vector<uint8_t> data;
        for (uint32_t p : pixels)
            imagefiles::put32(data, p);
        const auto bytes =
            imagefiles::dds(w, h, {0x41, "", 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}, data);
        writeBytes(this->data(name), std::string(bytes.begin(), bytes.end()));
    }
    // The texture loaded as a resource (after the start).
    cTextureResource* loadTexture(const std::string& name)
    {
        m_resources->load(name, 1);
        return m_resources->getTexture(name);
    }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<cGraphics> m_graphics;
};

} // namespace graphicstest
