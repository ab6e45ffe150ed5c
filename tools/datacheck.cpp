// The data check: reads every configuration file and level or path document
// of a built data folder and lists each file a value names that neither the
// folder nor its packs hold. Exits 1 if any is missing, 2 on a usage or read
// error. Names are compared lower-cased: the game's file manager ignores case.
#include "engine/files/cPackFile.h"
#include "platform/text/textParts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const namedExtensions[] = {".dds", ".png", ".ogg", ".ini", ".xml", ".vnf",
                                       ".crv", ".x",   ".sh",  ".orp", ".mgp"};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string normalised(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    while (name.rfind("./", 0) == 0)
        name.erase(0, 2);
    return lower(name);
}

// The document's text, one byte per character: UTF-16LE (with its mark)
// loses whatever is not ASCII, which no data path holds.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::string("can't read " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xFE)
        return bytes;
    std::string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned char low = static_cast<unsigned char>(bytes[i]), high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(high == 0 && low < 128 ? static_cast<char>(low) : ' ');
    }
    return text;
}

// Commented lines of an INI file and XML comments name nothing.
std::string withoutComments(const std::string& text, bool ini)
{
    std::string out;
    if (ini) {
        platform::forEachPart(std::string_view(text), '\n', platform::TrailingPart::none, [&](std::string_view line) {
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || (line[first] != ';' && line[first] != '#'))
                out.append(line).append("\n");
        });
        return out;
    }
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find("<!--", at);
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const size_t close = text.find("-->", open + 4);
        at = close == std::string::npos ? text.size() : close + 3;
    }
    return out;
}

bool namesAFile(const std::string& token)
{
    const std::string name = lower(token);
    for (const char* ext : namedExtensions) {
        const std::string e(ext);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

// The words of a document that look like data paths. A name with a format
// mark is built by the code at run time and is left to the asset lists' check.
std::vector<std::string> namedFiles(const std::string& text)
{
    std::vector<std::string> names;
    std::string token;
    auto flush = [&] {
        if (!token.empty() && token.find('%') == std::string::npos && namesAFile(token))
            names.push_back(normalised(token));
        token.clear();
    };
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '\\' || c == '-' ||
            c == '%')
            token.push_back(c);
        else
            flush();
    }
    flush();
    return names;
}

bool hasExtension(const fs::path& path, const char* ext)
{
    return lower(path.extension().string()) == ext;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: datacheck <data folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    try {
        if (!fs::is_directory(root))
            throw std::string("no data folder at " + root.string());
        std::set<std::string> present;
        std::vector<fs::path> documents;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path relative = entry.path().lexically_relative(root);
            present.insert(normalised(relative.generic_string()));
            const std::string top = lower(relative.begin()->string());
            if (hasExtension(relative, ".qrf")) {
                const cPackFile pack(cNarrowString(entry.path().string()));
                for (const cNarrowString& name : pack.getNames())
                    present.insert(normalised(name.str()));
            } else if ((top == "config" && hasExtension(relative, ".ini")) ||
                       (top == "packs" && (hasExtension(relative, ".orp") || hasExtension(relative, ".xml")))) {
                documents.push_back(entry.path());
            }
        }
        std::sort(documents.begin(), documents.end());
        int missing = 0;
        size_t named = 0;
        for (const fs::path& document : documents) {
            const std::string text = withoutComments(readText(document), hasExtension(document, ".ini"));
            std::set<std::string> reported;
            for (const std::string& name : namedFiles(text)) {
                ++named;
                if (present.count(name) || !reported.insert(name).second)
                    continue;
                std::cout << document.lexically_relative(root).generic_string() << ": " << name << "\n";
                ++missing;
            }
        }
        std::cout << documents.size() << " documents read, " << named << " names checked, " << missing << " missing\n";
        return missing ? 1 : 0;
    } catch (const std::string& error) {
        std::cerr << "datacheck: " << error << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "datacheck: " << error.what() << "\n";
        return 2;
    }
}
