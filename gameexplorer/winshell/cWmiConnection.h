#pragma once
// The management query service, answering the one query the registration code
// asks: the games whose definition binary is a given path. Its games are the
// shell's game list and the entries waiting in the upgrade lists of both hives.
#include "gameexplorer/winshell/status.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winshell {

class cRegistrationStore;

using cWmiObject = std::map<std::wstring, std::wstring>;

class cWmiConnection {
public:
    // Only the games namespace exists; COM must be initialised. It answers from the store.
    static Status connect(cRegistrationStore& store, const std::wstring& namespaceName,
                          std::unique_ptr<cWmiConnection>& connection);
    explicit cWmiConnection(cRegistrationStore& store) : m_store(store) {}

    Status setProxyBlanket(uint32_t authentication, uint32_t authorisation, uint32_t level, uint32_t impersonation);

    // language "WQL"; query SELECT * FROM GAME WHERE GDFBinaryPath = "<text>", where the
    // text writes every backslash and double quote with a backslash before it.
    Status execQuery(const std::wstring& language, const std::wstring& query, std::vector<cWmiObject>& objects) const;

    // The path of the query, or false when the text is not that query.
    static bool parseGameQuery(const std::wstring& query, std::wstring& binaryPath);

private:
    cRegistrationStore& m_store;
};

} // namespace winshell
