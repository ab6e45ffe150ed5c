#pragma once
// The reader behind cXFile::parse: tokens of the text form, objects, references.
#include "platform/xfile/cXFile.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace platform {

class cXParser {
public:
    cXParser(const void* data, size_t size);
    void run(cXFile& file);

private:
    enum class Token {
        end,
        identifier,
        number,
        string,
        guid,
        openBrace,
        closeBrace,
        separator,
        openBracket,
        closeBracket
    };

    void readHeader();
    Token next();
    Token nextText();
    Token nextBinary();
    uint32_t readBinary(size_t bytes);
    // An optional name, then an optional GUID; returns the token after them.
    Token readNameAndGuid(std::string& name, std::string& guid);
    void skipTemplate();
    std::unique_ptr<cXObject> readObject(std::string templateName, int depth);
    void readReference(cXObject& parent);
    void completed(cXObject& object);
    [[noreturn]] void fail(const std::string& what) const;

    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_line = 1;
    bool m_binary = false;
    bool m_inTemplate = false; // brackets and dots are declaration marks, never data
    bool m_doubles = false; // binary floats of 64 bits
    uint32_t m_listLeft = 0; // numbers still to come from a binary list
    bool m_listOfFloats = false;
    std::string m_token; // text of the last token read
    double m_number = 0.0; // value of the last number token
    std::map<std::string, const cXObject*, std::less<>> m_named; // finished objects by name, first one wins
    std::map<std::string, const cXObject*, std::less<>> m_byGuid;
    size_t m_objectCount = 0;
};

} // namespace platform
