/*
 * Maps Windows-style paths to host paths and back: drive C: is the store's drive_c folder, and Z:
 * is the host root, for reading only. hostPathOf turns Windows text into a host path, and
 * windowsPathOf does the reverse. fullPathName resolves relative text against currentDirectory as
 * text only, without looking at the file system. moduleFileName finds a loaded module with dladdr
 * and converts its file.
 */
#include "gameexplorer/winshell/windowsPath.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/status.h"
#include "gameexplorer/winshell/text.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

namespace winshell {

namespace fs = std::filesystem;

namespace {

// Empty when the store is refused.
fs::path driveC(const cRegistrationStore& store)
{
    // An empty location means the store is refused. driveC is then empty, and hostPathOf reports
    // access denied for C:.
    const fs::path root = store.location();
    return root.empty() ? root : root / "drive_c";
}

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// Checks only for a letter and a colon; callers check the separator that follows.
bool hasDrive(const std::wstring& text)
{
    return text.size() >= 2 && text[1] == L':' &&
           ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
}

wchar_t upperDrive(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Splits at both kinds of slash and drops empty parts, so "a\\b/" gives a and b.
std::vector<std::wstring> splitComponents(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (const wchar_t c : text) {
        if (isSeparator(c)) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

} // namespace

uint32_t hostPathOf(cRegistrationStore& store, const std::wstring& windowsPath, bool forWriting, fs::path& host)
{
    // Requires the form "X:\": "C:foo" and "foo" both give kErrorBadPathname.
    if (!hasDrive(windowsPath) || windowsPath.size() < 3 || !isSeparator(windowsPath[2]))
        return kErrorBadPathname;
    const wchar_t drive = upperDrive(windowsPath[0]);
    fs::path result;
    // Z: asked for writing gives access denied; any other drive gives path not found.
    if (drive == L'C')
        result = driveC(store);
    else if (drive == L'Z' && !forWriting)
        result = "/";
    else
        return drive == L'Z' ? kErrorAccessDenied : kErrorPathNotFound;
    if (result.empty())
        return kErrorAccessDenied;
    for (const std::wstring& part : splitComponents(windowsPath.substr(3))) {
        // Dot components are refused rather than resolved, so no text can climb out of drive_c by
        // them.
        if (part == L"." || part == L".." || part.find(L'\0') != std::wstring::npos)
            return kErrorBadPathname;
        result /= toUtf8(part);
    }
    // For writing, the store must also confirm that the result lies inside it.
    if (forWriting && !store.isInside(result))
        return kErrorAccessDenied;
    host = result;
    return kErrorSuccess;
}

std::wstring windowsPathOf(const cRegistrationStore& store, const fs::path& host)
{
    const fs::path normal = fs::absolute(host).lexically_normal();
    const fs::path drive = driveC(store);
    const fs::path inside = drive.empty() ? fs::path() : normal.lexically_relative(drive.lexically_normal());
    std::wstring text;
    if (!inside.empty() && *inside.begin() != "..") {
        text = L"C:";
        for (const auto& part : inside) {
            if (part != ".")
                text += L"\\" + fromUtf8(part.string());
        }
    } else {
        text = L"Z:";
        for (const auto& part : normal.relative_path())
            text += L"\\" + fromUtf8(part.string());
    }
    // A bare drive gets its root separator, so drive_c itself (relative part ".") becomes "C:\".
    if (text.size() == 2)
        text += L"\\";
    // A trailing separator in the host text gives an empty last part.
    if (text.size() > 3 && text.back() == L'\\')
        text.pop_back();
    return text;
}

std::wstring currentDirectory(const cRegistrationStore& store)
{
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // When the current directory cannot be read, "/" is used instead, which gives "Z:\".
    return windowsPathOf(store, error ? fs::path("/") : here);
}

uint32_t fullPathName(const cRegistrationStore& store, const std::wstring& path, std::wstring& full, size_t& fileNameAt)
{
    if (path.empty() || path.find(L'\0') != std::wstring::npos)
        return kErrorBadPathname;
    const std::wstring here = currentDirectory(store);
    std::wstring prefix; // drive and root separator, or the UNC lead
    std::wstring rest;
    // For drive-relative text such as "c:save", the current directory is put in front only when it
    // is on the same drive. With a current directory of C:\games, the result is C:\games\save; on
    // any other drive, the text starts at that drive's root.
    if (hasDrive(path)) {
        prefix = std::wstring(1, upperDrive(path[0])) + L":\\";
        rest = path.substr(2);
        if (rest.empty() || !isSeparator(rest[0])) {
            if (prefix[0] == here[0])
                rest = here.substr(3) + L"\\" + rest;
        }
    } else if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // A UNC lead keeps its two separators, and the rest is resolved like any other path.
        prefix = L"\\\\";
        rest = path.substr(2);
    } else if (isSeparator(path[0])) {
        // Rooted text such as "\x" takes the drive of the current directory.
        prefix = here.substr(0, 3);
        rest = path;
    } else {
        prefix = here.substr(0, 3);
        rest = here.substr(3) + L"\\" + path;
    }
    std::vector<std::wstring> kept;
    for (const std::wstring& part : splitComponents(rest)) {
        if (part == L".")
            continue;
        // A ".." at the top is dropped, so "C:\..\a" gives "C:\a".
        if (part == L"..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    full = prefix;
    for (size_t i = 0; i < kept.size(); ++i)
        full += (i ? L"\\" : L"") + kept[i];
    // A trailing separator is kept only when there are parts. fileNameAt points at the last part:
    // "C:\a\b.txt" gives 5.
    const bool endsWithSeparator = isSeparator(path.back());
    if (endsWithSeparator && !kept.empty())
        full += L"\\";
    fileNameAt = std::wstring::npos;
    if (!endsWithSeparator && !kept.empty())
        fileNameAt = full.size() - kept.back().size();
    return kErrorSuccess;
}

std::wstring moduleFileName(const cRegistrationStore& store, const void* addressInModule)
{
    Dl_info info{};
    // Empty text when the address lies in no loaded module, or the module has no file name.
    if (dladdr(addressInModule, &info) == 0 || !info.dli_fname)
        return {};
    std::error_code error;
    // canonical resolves links; when the file cannot be resolved, the absolute path is used
    // instead.
    fs::path file = fs::canonical(fs::path(info.dli_fname), error);
    if (error)
        file = fs::absolute(fs::path(info.dli_fname), error);
    return windowsPathOf(store, file);
}

} // namespace winshell
