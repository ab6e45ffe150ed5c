/*
 * Maps registry calls onto the store: a key is a folder under <root>/registry/<hive>/ and each
 * text value is a "<name>.REG_SZ" file. hostPath turns a hive and a backslash-separated subkey
 * into a host path and refuses any part that is not a single plain file name. create and
 * createSubKey make the folders, then fill in the key's store pointer, host path and shown path,
 * which setString needs before it writes. A change goes to the store's journal only after it
 * succeeds; a failure is said through sayMessage and returned as an error number.
 */
#include "gameexplorer/winshell/cRegistryKey.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/status.h"
#include "gameexplorer/winshell/switches.h"
#include "gameexplorer/winshell/text.h"
#include "platform/text/sayMessage.h"
#include "platform/text/textParts.h"

namespace winshell {

namespace fs = std::filesystem;

namespace {

// Returned by createSubKey and setString on a closed key, and by setString when byteSize runs past
// the text and its terminator.
constexpr uint32_t kErrorInvalidParameter = 87;
// Far more than any value the layer writes; a larger file is not read.
constexpr uint64_t kMostValueBytes = 1 << 20;

// A key or value name that maps onto exactly one file name.
bool isPlainName(const std::wstring& name, bool allowEmpty)
{
    // Only value names may be empty (setString and readValue pass true); a key part passes false,
    // so "A\\\\B" is refused.
    if (name.empty())
        return allowEmpty;
    // "." and ".." would name the key's own folder or the one above it.
    if (name == L"." || name == L"..")
        return false;
    // The length 3 puts the NUL into the set; built from the literal alone, the set would end at
    // that NUL.
    return name.find_first_of(std::wstring(L"\\/\0", 3)) == std::wstring::npos;
}

// When a part fails, the later parts are skipped but host keeps the parts already added, so
// callers must throw host away on false. For example, "Games\\..\\X" adds "Games" and then stops
// at "..".
bool appendKeyPath(fs::path& host, const std::wstring& subKey)
{
    bool plain = true;
    platform::forEachPart(std::wstring_view(subKey), L'\\', platform::TrailingPart::kept, [&](std::wstring_view part) {
        plain = plain && isPlainName(std::wstring(part), false);
        if (plain)
            host /= toUtf8(std::wstring(part));
    });
    return plain;
}

// isInside comes first, so nothing is made along a path that runs through a link. entry is asked
// only for words to explain the refusal. Both failures return kErrorAccessDenied.
uint32_t makeFolders(cRegistrationStore& store, const fs::path& host)
{
    std::string why;
    if (!store.isInside(host)) {
        store.entry(host, &why);
        platform::sayMessage("hearthkey", "the registry key " + host.string() + " cannot be made: " +
                                              (why.empty() ? "a link stands on the way to it (not followed)" : why));
        return kErrorAccessDenied;
    }
    if (!store.makeFolders(host, &why)) {
        platform::sayMessage("hearthkey", "the registry key " + host.string() + " cannot be made: " + why);
        return kErrorAccessDenied;
    }
    return kErrorSuccess;
}

} // namespace

// Any hive other than currentUser maps to HKEY_LOCAL_MACHINE.
const wchar_t* hiveName(eHive hive)
{
    return hive == eHive::currentUser ? L"HKEY_CURRENT_USER" : L"HKEY_LOCAL_MACHINE";
}

// For example, currentUser with "Software\\Games" gives
// <root>/registry/HKEY_CURRENT_USER/Software/Games. The result is empty both for a refused store
// and for a key text that is not plain; callers tell the two apart by location().
fs::path cRegistryKey::hostPath(const cRegistrationStore& store, eHive hive, const std::wstring& subKey)
{
    const fs::path root = store.location();
    if (root.empty())
        return {};
    fs::path host = root / "registry" / toUtf8(hiveName(hive));
    if (!appendKeyPath(host, subKey))
        return {};
    return host;
}

uint32_t cRegistryKey::create(cRegistrationStore& store, eHive hive, const std::wstring& subKey, cRegistryKey& key)
{
    const fs::path host = hostPath(store, hive, subKey);
    if (host.empty())
        return store.location().empty() ? kErrorAccessDenied : kErrorBadPathname;
    if (const uint32_t error = makeFolders(store, host))
        return error;
    // The key is filled in only once its folders stand, so a failed create leaves key as it was.
    key.m_store = &store;
    key.m_host = host;
    key.m_path = std::wstring(hiveName(hive)) + L"\\" + subKey;
    store.journal("registry create " + toUtf8(key.m_path));
    return kErrorSuccess;
}

// name may itself hold backslashes; appendKeyPath then makes several levels, and m_path takes the
// name as given.
uint32_t cRegistryKey::createSubKey(const std::wstring& name, cRegistryKey& key) const
{
    if (!isOpen())
        return kErrorInvalidParameter;
    cRegistrationStore& store = *m_store;
    fs::path host = m_host;
    if (!appendKeyPath(host, name))
        return kErrorBadPathname;
    if (const uint32_t error = makeFolders(store, host))
        return error;
    key.m_store = &store;
    key.m_host = host;
    key.m_path = m_path + L"\\" + name;
    store.journal("registry create " + toUtf8(key.m_path));
    return kErrorSuccess;
}

uint32_t cRegistryKey::setString(const std::wstring& name, const std::u16string& text, uint32_t byteSize) const
{
    // The limit is two bytes per unit plus two for the terminator. For "ab", byteSize can be 0 to
    // 6.
    if (!isOpen() || byteSize > 2 * (text.size() + 1))
        return kErrorInvalidParameter;
    if (!isPlainName(name, true))
        return kErrorBadPathname;
    // When registryWritesFail() is true, every value write is refused before anything on disk is
    // touched.
    if (registryWritesFail())
        return kErrorAccessDenied;
    cRegistrationStore& store = *m_store;
    const fs::path file = m_host / (toUtf8(name) + ".REG_SZ");
    if (!store.isInside(file)) {
        platform::sayMessage("hearthkey", "the registry value " + file.string() +
                                              " was not written: a link stands on the way to it (not followed)");
        return kErrorAccessDenied;
    }
    std::string bytes;
    // Writes UTF-16LE, low byte first (u'A' gives 0x41 0x00). The loop stops on the first whole
    // unit that reaches byteSize.
    for (size_t i = 0; i <= text.size() && bytes.size() < byteSize; ++i) {
        const char16_t unit = i < text.size() ? text[i] : u'\0';
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    // This only ever shrinks, by at most one byte. For "ab" with byteSize 5, the loop gives 6
    // bytes and the terminator's high byte is cut.
    bytes.resize(byteSize);
    std::string why;
    if (!store.writeFile(file, bytes, &why)) {
        platform::sayMessage("hearthkey", "the registry value " + file.string() + " was not written: " + why);
        return kErrorWriteFault;
    }
    store.journal("registry set " + toUtf8(m_path) + "\\" + toUtf8(name) + " REG_SZ " + std::to_string(byteSize));
    return kErrorSuccess;
}

// Only forgets the key: nothing in the store changes, and isOpen() is false afterwards.
void cRegistryKey::close()
{
    m_store = nullptr;
    m_host.clear();
    m_path.clear();
}

uint32_t cRegistryKey::deleteTree(cRegistrationStore& store, eHive hive, const std::wstring& subKey)
{
    const fs::path host = hostPath(store, hive, subKey);
    if (host.empty())
        return store.location().empty() ? kErrorAccessDenied : kErrorBadPathname;
    // A missing key, or a file at its name, is reported as not found before isInside is asked.
    if (store.entry(host) != eStoreEntry::folder)
        return kErrorFileNotFound;
    std::string why;
    // When isInside fails, why stays empty, so the message falls back to the link wording.
    if (!store.isInside(host) || !store.removeEntry(host, &why)) {
        platform::sayMessage("hearthkey", "the registry key " + host.string() + " stays: " +
                                              (why.empty() ? "a link stands on the way to it (not followed)" : why));
        return kErrorAccessDenied;
    }
    store.journal("registry delete " + toUtf8(std::wstring(hiveName(hive)) + L"\\" + subKey));
    return kErrorSuccess;
}

// Missing and unreadable values both give false here.
bool cRegistryKey::readString(cRegistrationStore& store, eHive hive, const std::wstring& subKey,
                              const std::wstring& name, std::u16string& text)
{
    return readValue(store, hive, subKey, name, text) == eRead::read;
}

cRegistryKey::eRead cRegistryKey::readValue(cRegistrationStore& store, eHive hive, const std::wstring& subKey,
                                            const std::wstring& name, std::u16string& text, std::string* why)
{
    const fs::path host = hostPath(store, hive, subKey);
    // A refused store, a key text that is not plain or a bad value name counts as missing, not
    // unreadable.
    if (host.empty() || !isPlainName(name, true))
        return eRead::missing;
    const fs::path file = host / (toUtf8(name) + ".REG_SZ");
    std::string bytes;
    if (!store.readFile(file, bytes, kMostValueBytes, why))
        return store.entry(file) == eStoreEntry::none ? eRead::missing : eRead::unreadable;
    text.clear();
    // Pairs bytes low byte first and drops an odd last byte, so 41 00 42 reads as "A".
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    // Strips every trailing NUL unit, including any the stored text itself ended with.
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return eRead::read;
}

bool cRegistryKey::holdsNothing(cRegistrationStore& store, eHive hive, const std::wstring& subKey)
{
    const fs::path host = hostPath(store, hive, subKey);
    if (host.empty() || store.entry(host) != eStoreEntry::folder)
        return false;
    std::vector<platform::FolderEntry> entries;
    if (!store.readFolder(host, entries))
        return false;
    for (const platform::FolderEntry& entry : entries) {
        const std::string& name = entry.name;
        // The size test must come first: compare with a start past the end throws
        // std::out_of_range. Any name ending in ".tmp" counts as a temporary.
        if (entry.isFolder || name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0)
            return false;
    }
    return true;
}

// Returns only folders, so values are skipped. The list is empty for a bad key text and also for a
// key that is missing or cannot be read.
std::vector<std::wstring> cRegistryKey::subKeyNames(cRegistrationStore& store, eHive hive, const std::wstring& subKey)
{
    std::vector<std::wstring> names;
    const fs::path host = hostPath(store, hive, subKey);
    if (host.empty())
        return names;
    for (const platform::FolderEntry& entry : store.folderEntries(host)) {
        if (entry.isFolder)
            names.push_back(fromUtf8(entry.name));
    }
    return names;
}

} // namespace winshell
