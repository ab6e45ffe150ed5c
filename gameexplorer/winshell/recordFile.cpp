/*
 * Writes and reads key=value records through the store. On writing, keys and values are turned
 * into UTF-8 and percent-escaped. On reading, they are unescaped and decoded back to wide text.
 * Reading refuses files that are empty, too large, not ended by a newline, or holding a line
 * without "=".
 */
#include "gameexplorer/winshell/recordFile.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/text.h"

namespace winshell {

namespace {

// Far more than any record the layer writes; a larger file is not read.
constexpr uint64_t kMostRecordBytes = 1 << 20;

// Control bytes, DEL and '%' become %XX in upper-case hex: a line feed becomes %0A and '%' becomes
// %25. All other bytes, including UTF-8 lead bytes, pass unchanged.
std::string escape(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%') {
            out.push_back('%');
            out.push_back(digits[u >> 4]);
            out.push_back(digits[u & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes %XX written in either case of hex; a '%' that is not followed by two hex digits is kept
// as it stands.
std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

bool writeRecord(cRegistrationStore& store, const std::filesystem::path& file, const cRecord& record, std::string* why)
{
    std::string text;
    for (const auto& [key, value] : record)
        text += escape(toUtf8(key)) + '=' + escape(toUtf8(value)) + '\n';
    return store.writeFile(file, text, why);
}

bool readRecord(cRegistrationStore& store, const std::filesystem::path& file,
                std::map<std::wstring, std::wstring>& values, std::string* why)
{
    std::string bytes;
    // readFile refuses files larger than kMostRecordBytes.
    if (!store.readFile(file, bytes, kMostRecordBytes, why))
        return false;
    const auto notARecord = [why](const char* words) {
        if (why)
            *why = words;
        return false;
    };
    if (bytes.empty())
        return notARecord("it is empty");
    // Every record is written whole, each line ended: anything else was cut short or is no record.
    if (bytes.back() != '\n')
        return notARecord("its last line is cut short: it is no well-formed record");
    // Because the last byte was checked to be '\n', find always succeeds here, and the loop ends
    // exactly at the end of the bytes.
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        const std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Splits at the first '=', so a value may contain '='.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return notARecord("a line holds no \"=\": it is no well-formed record");
        // A repeated key keeps its last value. values is not cleared first, so entries the caller
        // already had stay unless a line overwrites them.
        values[fromUtf8(unescape(line.substr(0, equals)))] = fromUtf8(unescape(line.substr(equals + 1)));
    }
    return true;
}

} // namespace winshell
