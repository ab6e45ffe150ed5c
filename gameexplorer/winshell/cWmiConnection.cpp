/*
 * Answers the one game-lookup query from the registration store. connect checks that COM is
 * initialised on the thread and that the namespace is the games one. parseGameQuery reads the
 * query text with a small case-insensitive token reader. execQuery then collects matching games,
 * first from the shell's game list, then from the upgrade lists under the current-user and
 * local-machine hives. Each match becomes a map with InstanceID, GDFBinaryPath and
 * GameInstallPath.
 */
#include "gameexplorer/winshell/cWmiConnection.h"

#include "gameexplorer/winshell/cGameExplorer.h"
#include "gameexplorer/winshell/cRegistryKey.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/text.h"

#include <cwctype>

namespace winshell {

namespace {

// Index 0 is read under the current-user hive, where the list sits below Software\Classes; index 1
// is read under the local-machine hive.
const wchar_t* const kUpgradeLists[2] = {
    L"Software\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\GameUX\\GamesToFindOnWindowsUpgrade",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\GameUX\\GamesToFindOnWindowsUpgrade",
};

// Case-insensitive comparison with towlower on each character, after the lengths match: "select"
// equals "SELECT", but "SELECTS" does not.
bool sameWord(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

class cQueryReader {
public:
    explicit cQueryReader(const std::wstring& text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_at < m_text.size() && std::iswspace(static_cast<wint_t>(m_text[m_at])))
            ++m_at;
    }
    // Matches the next run of letters, digits and underscores against expected, ignoring case.
    // When no such run starts here, a one-character expected such as "*" or "=" is matched
    // literally. A failed match moves m_at only past the blanks, so a later call can still try
    // another word at the same place.
    bool word(const std::wstring& expected)
    {
        skipBlanks();
        size_t end = m_at;
        while (end < m_text.size() && (std::iswalnum(static_cast<wint_t>(m_text[end])) || m_text[end] == L'_'))
            ++end;
        if (end == m_at) {
            if (m_at < m_text.size() && expected.size() == 1 && m_text[m_at] == expected[0]) {
                ++m_at;
                return true;
            }
            return false;
        }
        if (!sameWord(m_text.substr(m_at, end - m_at), expected))
            return false;
        m_at = end;
        return true;
    }
    // Reads a string in single or double quotes. Only the escapes \\, \" and \' are accepted; any
    // other escape, or a missing closing quote, fails. For example, the query text "C:\\g.exe"
    // gives C:\g.exe.
    bool literal(std::wstring& value)
    {
        skipBlanks();
        if (m_at >= m_text.size() || (m_text[m_at] != L'"' && m_text[m_at] != L'\''))
            return false;
        const wchar_t quote = m_text[m_at++];
        value.clear();
        while (m_at < m_text.size()) {
            const wchar_t c = m_text[m_at++];
            if (c == quote)
                return true;
            if (c == L'\\') {
                if (m_at >= m_text.size())
                    return false;
                const wchar_t next = m_text[m_at++];
                if (next != L'\\' && next != L'"' && next != L'\'')
                    return false;
                value.push_back(next);
            } else {
                value.push_back(c);
            }
        }
        return false;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    // Holds a reference only, so the reader must not outlive the query string it was built on.
    const std::wstring& m_text;
    size_t m_at = 0;
};

} // namespace

Status cWmiConnection::connect(cRegistrationStore& store, const std::wstring& namespaceName,
                               std::unique_ptr<cWmiConnection>& connection)
{
    // Cleared first, so a failed connect leaves no object behind.
    connection.reset();
    if (!comIsInitialized())
        return kNotInitialized;
    // Compared without regard to case, so \\.\ROOT\CIMV2\Applications\Games is accepted as well.
    if (!sameWord(namespaceName, L"\\\\.\\root\\cimv2\\Applications\\Games"))
        return kInvalidNamespace;
    connection = std::make_unique<cWmiConnection>(store);
    return kOk;
}

// Accepts any settings and changes nothing.
Status cWmiConnection::setProxyBlanket(uint32_t, uint32_t, uint32_t, uint32_t)
{
    return kOk;
}

// The tokens must come in exactly this order, and atEnd rejects any text after the closing quote.
bool cWmiConnection::parseGameQuery(const std::wstring& query, std::wstring& binaryPath)
{
    cQueryReader reader(query);
    return reader.word(L"SELECT") && reader.word(L"*") && reader.word(L"FROM") && reader.word(L"GAME") &&
           reader.word(L"WHERE") && reader.word(L"GDFBinaryPath") && reader.word(L"=") && reader.literal(binaryPath) &&
           reader.atEnd();
}

Status cWmiConnection::execQuery(const std::wstring& language, const std::wstring& query,
                                 std::vector<cWmiObject>& objects) const
{
    objects.clear();
    std::wstring binaryPath;
    if (!sameWord(language, L"WQL") || !parseGameQuery(query, binaryPath))
        return kInvalidQuery;
    // The path is compared exactly and with case, unlike the query keywords.
    for (const cGameRecord& game : cGameExplorer::games(m_store)) {
        if (game.binaryPath == binaryPath)
            objects.push_back({{L"InstanceID", game.instanceId},
                               {L"GDFBinaryPath", game.binaryPath},
                               {L"GameInstallPath", game.installPath}});
    }
    for (const eHive hive : {eHive::currentUser, eHive::localMachine}) {
        const std::wstring list = kUpgradeLists[hive == eHive::currentUser ? 0 : 1];
        for (const std::wstring& id : cRegistryKey::subKeyNames(m_store, hive, list)) {
            std::u16string path;
            std::u16string install;
            // Entries with no readable GDFBinaryPath, or with a different path, are skipped.
            // GameInstallPath is optional and stays empty when it cannot be read. Nothing removes
            // duplicates, so a game that is in both the list and an upgrade list appears twice.
            if (!cRegistryKey::readString(m_store, hive, list + L"\\" + id, L"GDFBinaryPath", path) ||
                fromUtf16(path) != binaryPath)
                continue;
            cRegistryKey::readString(m_store, hive, list + L"\\" + id, L"GameInstallPath", install);
            objects.push_back(
                {{L"InstanceID", id}, {L"GDFBinaryPath", binaryPath}, {L"GameInstallPath", fromUtf16(install)}});
        }
    }
    // kOk even when nothing matched; objects is then empty.
    return kOk;
}

} // namespace winshell
