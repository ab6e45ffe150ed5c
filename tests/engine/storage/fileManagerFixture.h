#pragma once
// A data folder, a shared and a per-user root in a temporary folder, with the
// environment pointing the file manager at them for the test's duration.
#include "engine/base/utf.h"
#include "engine/files/fileTestSupport.h"
#include "engine/files/testRoots.h"
#include "engine/storage/cFileManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <optional>

namespace filetest {

// UTF-16LE INI bytes with the byte-order mark and CRLF line ends.
inline std::string iniBytes(const std::string& utf8Lines)
{
    std::string text;
    for (char c : utf8Lines) {
        if (c == '\n')
            text.push_back('\r');
        text.push_back(c);
    }
    return "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(text)));
}

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { writeBytes(data("Config/Config.ini"), iniBytes("[Game]\napp_folder=\"Oven Rush\"\n")); }
    std::string data(const std::string& relative) const { return m_folder.data(relative); }
    std::unique_ptr<cFileManager> make()
    {
        return std::make_unique<cFileManager>(cNarrowString(m_folder / "Data"), cNarrowString("QRF"));
    }

    static std::string readAll(cStream& stream)
    {
        std::string bytes(stream.getSize(), '\0');
        bytes.resize(stream.read(bytes.data(), stream.getSize()));
        return bytes;
    }
    static std::string thrownText(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const std::string& text) {
            return text;
        } catch (const cNarrowString& text) {
            return text.str();
        } catch (const char* text) {
            return text;
        } catch (const std::exception& error) {
            return error.what();
        }
        return "(nothing thrown)";
    }

    cTestRoots m_folder;
    cEnvironment& m_env = m_folder.environment();
};

} // namespace filetest
