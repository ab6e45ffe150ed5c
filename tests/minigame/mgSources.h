#pragma once
// Minigame data built in memory, as INI files and documents.
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"

#include <memory>
#include <string>

inline std::unique_ptr<cIniFile> mgIni(const std::string& text)
{
    return std::make_unique<cIniFile>("mg.ini", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

inline std::unique_ptr<cTextDocument> mgDocument(const std::string& body)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Root>" + body + "</Root>";
    return std::make_unique<cTextDocument>("mg.mgp", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

// Runs `f` and gives the text it threw, or an empty text.
template <class F>
std::string thrownText(F f)
{
    try {
        f();
    } catch (const std::string& text) {
        return text;
    }
    return {};
}
