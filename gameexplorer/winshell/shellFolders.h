#pragma once
// Shell folders and the shell's folder operations, on the store's drive C:.
#include "gameexplorer/winshell/status.h"

#include <cstdint>
#include <string>

namespace winshell {

class cRegistrationStore;

constexpr int kFolderLocalAppData = 28;
constexpr int kFolderCommonAppData = 35;

// "C:\Users\player\AppData\Local" and "C:\ProgramData"; other folders are kInvalidArg.
Status shellFolderPath(int folder, std::wstring& path);

// Makes a folder with every missing level: 0, kErrorAlreadyExists when it was
// there, or another error number (kErrorAccessDenied for places outside the store)
// with why saying what stands in the way.
uint32_t shellCreateDirectory(cRegistrationStore& store, const std::wstring& path, std::string* why = nullptr);

// Deletes a file or a folder with everything in it, silently: 0, or an error
// number (kErrorFileNotFound when nothing was there) with why naming what stays.
uint32_t shellDeleteTree(cRegistrationStore& store, const std::wstring& path, std::string* why = nullptr);

} // namespace winshell
