#pragma once
// Registry stand-in: <root>/registry/<hive>/ holds one folder per key and one
// file per text value ("<name>.REG_SZ", its bytes exactly as set).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace winshell {

class cRegistrationStore;

enum class eHive { currentUser, localMachine };

const wchar_t* hiveName(eHive hive);

class cRegistryKey {
public:
    // Opens a key below a hive, making every missing level. Results are error numbers, 0 on success.
    static uint32_t create(cRegistrationStore& store, eHive hive, const std::wstring& subKey, cRegistryKey& key);
    uint32_t createSubKey(const std::wstring& name, cRegistryKey& key) const;

    // Stores the first byteSize bytes of the text and its terminator as UTF-16LE.
    uint32_t setString(const std::wstring& name, const std::u16string& text, uint32_t byteSize) const;

    void close();
    bool isOpen() const { return m_store && !m_host.empty(); }
    const std::wstring& path() const { return m_path; }

    // Deletes a key with everything below it.
    static uint32_t deleteTree(cRegistrationStore& store, eHive hive, const std::wstring& subKey);

    // Readers for the game query and for tests: the stored bytes as text (without
    // a trailing terminator), and the names of the subkeys.
    static bool readString(cRegistrationStore& store, eHive hive, const std::wstring& subKey, const std::wstring& name,
                           std::u16string& text);
    // The same, telling a value that is missing from one that stands but cannot be read
    // (a link, a second name, a FIFO, a folder, a file far too large); why says which.
    enum class eRead { read, missing, unreadable };
    static eRead readValue(cRegistrationStore& store, eHive hive, const std::wstring& subKey, const std::wstring& name,
                           std::u16string& text, std::string* why = nullptr);
    // True when the key stands and holds neither a value nor a subkey (temporaries aside).
    static bool holdsNothing(cRegistrationStore& store, eHive hive, const std::wstring& subKey);
    static std::vector<std::wstring> subKeyNames(cRegistrationStore& store, eHive hive, const std::wstring& subKey);

    // The store folder of a key (for tests); empty when the key text is refused.
    static std::filesystem::path hostPath(const cRegistrationStore& store, eHive hive, const std::wstring& subKey);

private:
    cRegistrationStore* m_store = nullptr;
    std::filesystem::path m_host;
    std::wstring m_path; // hive and key, for the journal
};

} // namespace winshell
