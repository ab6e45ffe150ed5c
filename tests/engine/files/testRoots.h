#pragma once
// The one way a test gets its own roots: a temporary folder holding the data
// folder ("Data/") and the shared and per-user roots ("common/", "user/"),
// with the environment pointing the file manager at them. Every variable set
// through the environment goes back to its old value when the roots go.
#include "fileTestSupport.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace filetest {

class cEnvironment {
public:
    cEnvironment() = default;
    cEnvironment(const cEnvironment&) = delete;
    cEnvironment& operator=(const cEnvironment&) = delete;
    void set(const char* name, const std::optional<std::string>& value)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~cEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

// The folders themselves are made by whoever writes into them: the file
// manager creates the roots it needs.
class cTestRoots : public cTempFolder {
public:
    cTestRoots()
    {
        m_environment.set("OVENRUSH_DATA_DIR", std::nullopt);
        m_environment.set("OVENRUSH_COMMON_DIR", *this / "common");
        m_environment.set("OVENRUSH_USER_DIR", *this / "user");
    }
    std::string data(const std::string& relative = {}) const { return *this / ("Data/" + relative); }
    std::string common(const std::string& relative = {}) const { return *this / ("common/" + relative); }
    std::string user(const std::string& relative = {}) const { return *this / ("user/" + relative); }
    cEnvironment& environment() { return m_environment; }

private:
    cEnvironment m_environment;
};

} // namespace filetest
