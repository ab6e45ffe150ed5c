#pragma once
// Windows-shaped path texts and where they land on this system: drive C: is
// the store's folder <root>/drive_c, drive Z: is the host's "/" (read only).
#include <cstdint>
#include <filesystem>
#include <string>

namespace winshell {

class cRegistrationStore;

// The host path of an absolute Windows path. Relative texts, other drives and
// the components "." and ".." are refused (an error number, 0 on success).
// For writing only drive C: is allowed, and the result must stay inside the root.
uint32_t hostPathOf(cRegistrationStore& store, const std::wstring& windowsPath, bool forWriting,
                    std::filesystem::path& host);

// The Windows text of a host path ("C:\..." inside the store's drive, else "Z:\...").
std::wstring windowsPathOf(const cRegistrationStore& store, const std::filesystem::path& host);

// The full path of a text: relative texts are taken from the current directory,
// "." and ".." are resolved as text. fileNameAt receives where the file-name part
// begins, or npos when the text ends with a separator. 0 on success.
uint32_t fullPathName(const cRegistrationStore& store, const std::wstring& path, std::wstring& full,
                      size_t& fileNameAt);

// The current directory as a Windows text, without a trailing separator.
std::wstring currentDirectory(const cRegistrationStore& store);

// The file of the module that holds the given address, as a Windows text.
std::wstring moduleFileName(const cRegistrationStore& store, const void* addressInModule);

} // namespace winshell
