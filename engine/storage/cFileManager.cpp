/*
 * Maps names in small letters to readable files, each either an entry of a mounted pack or a path
 * on disk, gathered from the data folder and the shared and per-user folders under "$common$/" and
 * "$user$/". The constructor fills this registry in a fixed order: the data folder and the pack
 * names come first, because the app folder is then read from config/config.ini through openFile,
 * and the writable roots follow. openFile looks a name up, createFile writes a disk file and
 * registers it, exists and listFiles query, and resolvePath turns a prefixed or relative name into
 * a disk path. One mutex guards the registry.
 */
#include "engine/storage/cFileManager.h"

#include "engine/base/textHelpers.h"
#include "engine/config/cIniFile.h"
#include "engine/files/cFileStream.h"
#include "engine/files/cPackStream.h"
#include "engine/log/cLogFile.h"
#include "engine/log/gameLog.h"
#include "platform/fs/folders.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Normalises separators and ends the path with one slash, for example "C:\game\data" becomes
// "C:/game/data/", so relative names can be appended directly.
cNarrowString asFolder(cNarrowString folder)
{
    replaceChar(folder, '\\', '/');
    if (folder.empty() || folder.str().back() != '/')
        folder.str().push_back('/');
    return folder;
}

} // namespace

cFileManager* getFileManager()
{
    return cSingleton<cFileManager>::instance();
}

cFileManager::cFileManager(const cNarrowString& dataFolder, const cNarrowString& packExtension)
    : m_packExtension(toLowerAscii(packExtension))
{
    // The folder keeps its letter case: the disk tells "Data" from "data".
    m_dataFolder = asFolder(cNarrowString(platform::dataFolder(dataFolder.str())));
    m_dataFolder = cNarrowString(platform::matchCase("", m_dataFolder.str()));
    scanFolder(m_dataFolder, cNarrowString());

    // emplace never replaces an entry, so a loose file already found in the data folder keeps its
    // name over a pack entry of the same name, and an earlier pack keeps it over a later one.
    for (const auto& pack : m_packs)
        for (const cNarrowString& name : pack->getNames())
            m_registry.emplace(name, Holder{pack.get(), {}});

    // Needs the registry built above: openFile throws when config/config.ini is in neither the
    // data folder nor a mounted pack.
    const cNarrowString appFolder = readAppFolder();

    m_commonFolder = cNarrowString(platform::commonRootFolder(appFolder.str()));
    replaceChar(m_commonFolder, '\\', '/');
    m_userFolder = cNarrowString(platform::userRootFolder(appFolder.str()));
    replaceChar(m_userFolder, '\\', '/');
    // Without a home folder the roots would be relative to wherever the game
    // was started: it keeps nothing rather than files it cannot find again.
    if (m_commonFolder.empty() || m_userFolder.empty())
        reportUnwritableStore(cNarrowString("No home folder was found (HOME is not a full path and the password "
                                            "database has none for this user): the game runs without its log, "
                                            "statistics and saves."));
    // Stays false when there is no shared folder, so the log is told the store cannot be written.
    m_commonWritable = false;
    if (!m_commonFolder.empty()) {
        createFolders(m_commonFolder);
        m_commonWritable = platform::isWritableFolder(m_commonFolder.str());
        if (!m_commonWritable)
            reportUnwritableStore(
                cNarrowString("The shared folder \"" + m_commonFolder.str() +
                              "\" cannot be written: the game runs without its log, statistics and saves."));
        scanFolder(m_commonFolder, cNarrowString("$common$/"));
    }
    if (!m_userFolder.empty())
        scanFolder(m_userFolder, cNarrowString("$user$/"));
    cLogFile::setFolder(m_commonFolder, m_commonWritable);
}

cFileManager::~cFileManager()
{
    gameLog("  free pack files");
    // The log lets go of the shared folder first. The registry is cleared before the packs because
    // its holders point into them.
    cLogFile::setFolder(cNarrowString(), true);
    m_registry.clear();
    m_packs.clear();
}

cNarrowString cFileManager::readAppFolder()
{
    const cIniFile ini(cNarrowString("config/config.ini"), 0, openFile(cNarrowString("config/config.ini")));
    cWideString name;
    ini.value(name, L"Game", L"app_folder");
    const std::string folder = name.toNarrow().str();
    // One folder inside the user's folders: a path would put saves, logs and
    // the lock anywhere on the disk. Empty names those folders themselves.
    const bool plain = folder != "." && folder != ".." && folder.size() <= 255 &&
                       std::none_of(folder.begin(), folder.end(), [](char c) {
                           return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                       });
    if (plain)
        return cNarrowString(folder);
    m_startNote = cNarrowString("  app_folder \"" + folder + "\" of config/config.ini is not a plain folder name; \"" +
                                defaultAppFolder + "\" is used");
    return cNarrowString(defaultAppFolder);
}

void cFileManager::scanFolder(const cNarrowString& root, const cNarrowString& prefix)
{
    // Links may lead back up the tree: each real folder is walked once, each pack
    // mounted once. Linked folders wait until the plain tree is done, so a folder
    // keeps its own name when a link also leads to it.
    std::set<platform::FileIdentity> walked;
    // Relative folders still to walk. Each ends with "/", and the root is the empty string.
    std::vector<std::string> stack{std::string()};
    std::vector<std::string> linked;
    while (!stack.empty() || !linked.empty()) {
        // The plain stack is drained before any linked folder is taken.
        std::vector<std::string>& from = stack.empty() ? linked : stack;
        const std::string rel = from.back();
        from.pop_back();
        platform::FileIdentity folder;
        // A folder whose identity cannot be read is walked anyway. Only a second visit to a known
        // folder is skipped.
        if (platform::fileIdentity(root.str() + rel, folder) && !walked.insert(folder).second)
            continue;
        for (const platform::FolderEntry& entry : platform::listFolder(root.str() + rel)) {
            // Skips ".", ".." and hidden entries.
            if (entry.name.empty() || entry.name[0] == '.')
                continue;
            if (entry.isFolder) {
                (entry.isLink ? linked : stack).push_back(rel + entry.name + "/");
            } else if (getExtension(cNarrowString(entry.name)) == m_packExtension) {
                const std::string path = root.str() + rel + entry.name;
                platform::FileIdentity pack;
                // m_mountedPacks outlives this call, so the same pack reached from the data folder
                // and again from a shared root is mounted once.
                if (platform::fileIdentity(path, pack) && !m_mountedPacks.insert(pack).second)
                    continue;
                m_packs.push_back(std::make_unique<cPackFile>(cNarrowString(path)));
            } else {
                // For example, prefix "$user$/", folder "saves/" and file "Slot1.SAV" give the key
                // "$user$/saves/slot1.sav".
                const cNarrowString key = toLowerAscii(cNarrowString(prefix.str() + rel + entry.name));
                m_registry.emplace(key, Holder{nullptr, root.str() + rel + entry.name});
            }
        }
    }
}

cNarrowString cFileManager::resolvePath(const cNarrowString& name) const
{
    const std::string& text = name.str();
    const cNarrowString userPrefix("$user$");
    const cNarrowString commonPrefix("$common$");
    // A root that is not there names no file, never one in the working folder.
    const auto below = [](const cNarrowString& root, const std::string& rest) {
        return root.empty() ? cNarrowString() : cNarrowString(platform::matchCase(root.str(), rest));
    };
    if (startsWith(name, userPrefix, false))
        return below(m_userFolder, text.size() > 7 ? text.substr(7) : std::string());
    if (startsWith(name, commonPrefix, false))
        return below(m_commonFolder, text.size() > 9 ? text.substr(9) : std::string());
    // A drive-letter or rooted path is returned as it stands, with no letter case matched.
    if ((text.size() >= 2 && text[1] == ':') || (!text.empty() && text[0] == '/'))
        return name;
    return cNarrowString(platform::matchCase(m_dataFolder.str(), text));
}

void cFileManager::createFolders(const cNarrowString& path) const
{
    const std::string& text = path.str();
    // Creates each folder that ends at a '/', so the part after the last slash counts as a file
    // name and is not made into a folder.
    for (size_t i = text.find('/'); i != std::string::npos; i = text.find('/', i + 1))
        platform::createFolder(text.substr(0, i));
}

namespace {
// The one file manager's list of names: a load's worker opens files while the game's thread may
// write one.
std::mutex registryGuard;
} // namespace

std::unique_ptr<cStream> cFileManager::openFile(const cNarrowString& name)
{
    const cNarrowString key = toLowerAscii(name);
    std::unique_lock guard(registryGuard);
    // The registry is keyed in small letters, so any letter case of a name finds the same entry.
    const auto it = m_registry.find(key);
    if (it == m_registry.end() && !key.str().empty() && key.str()[0] == '/') {
        // A document named by its full path (a level given at start): names
        // reach here in small letters, so the disk's own letter case is found again.
        const std::string path = platform::matchCase("/", key.str().substr(1));
        return std::make_unique<cFileStream>(cNarrowString(path), platform::File::readAccess,
                                             platform::File::openExisting);
    }
    if (it == m_registry.end())
        throw std::string("File \"" + key.str() + "\" has not found.");
    if (it->second.pack)
        return std::make_unique<cPackStream>(key, it->second.pack);
    // The disk path is copied before the lock is released, because createFile may rewrite this
    // entry from another thread once the lock is gone.
    const cNarrowString diskPath(it->second.diskPath);
    guard.unlock();
    return std::make_unique<cFileStream>(diskPath, platform::File::readAccess, platform::File::openExisting);
}

std::unique_ptr<cStream> cFileManager::createFile(const cNarrowString& name)
{
    cNarrowString key = toLowerAscii(name);
    replaceChar(key, '\\', '/');
    // The registry takes the lowered key, but the disk path is built from the name as given, so
    // the file keeps its letter case on disk.
    const cNarrowString path = resolvePath(name);
    createFolders(path);
    // createAlways empties any file already at that path.
    platform::File file(path.str(), platform::File::readAccess | platform::File::writeAccess,
                        platform::File::createAlways);
    if (!file.isOpen())
        throw std::string("File \"" + name.str() + "\" cannot be created.");
    const std::lock_guard guard(registryGuard);
    // Assignment rather than emplace: the new disk file replaces any entry of the same key,
    // including one from a pack, for later openFile calls.
    m_registry[key] = Holder{nullptr, path.str()};
    return std::make_unique<cFileStream>(std::move(file));
}

bool cFileManager::exists(const cNarrowString& name)
{
    cNarrowString key = toLowerAscii(name);
    replaceChar(key, '\\', '/');
    if (const std::lock_guard guard(registryGuard); m_registry.count(key))
        return true;
    // Falls back to the disk so that a file written outside this manager is still found.
    return platform::File(resolvePath(name).str(), platform::File::readAccess, platform::File::openExisting).isOpen();
}

cNarrowString cFileManager::getExtension(const cNarrowString& name) const
{
    // Only the last dot counts, so "a.tar.PAK" gives "pak", and a name without a dot gives an
    // empty extension.
    const size_t dot = name.str().rfind('.');
    if (dot == std::string::npos)
        return {};
    return toLowerAscii(cNarrowString(name.str().substr(dot + 1)));
}

void cFileManager::listFiles(std::vector<cNarrowString>& out, const cNarrowString& folder, bool recursive)
{
    out.clear();
    {
        const std::lock_guard guard(registryGuard);
        // The registry keys are listed first, in small letters. An empty folder matches every key.
        for (const auto& [name, holder] : m_registry)
            if (pathHasPrefix(name, folder))
                out.push_back(name);
    }

    const std::string dataFull = platform::fullPath(m_dataFolder.str());
    std::set<platform::FileIdentity> walked;
    // The disk walk starts at the requested folder below the data folder, using the disk's own
    // letter case.
    std::vector<std::string> stack{platform::matchCase(m_dataFolder.str(), folder.str())};
    while (!stack.empty()) {
        const std::string path = stack.back();
        stack.pop_back();
        platform::FileIdentity identity;
        // The identity set stops a link from walking the same folder twice.
        if (platform::fileIdentity(path, identity) && !walked.insert(identity).second)
            continue;
        for (const platform::FolderEntry& entry : platform::listFolder(path)) {
            if (entry.name.empty() || entry.name[0] == '.')
                continue;
            if (entry.isFolder) {
                if (recursive)
                    stack.push_back(path + "/" + entry.name);
                continue;
            }
            const std::string full = platform::fullPath(path + "/" + entry.name);
            // Disk entries are given relative to the data folder's full path.
            if (full.size() > dataFull.size())
                out.emplace_back(full.substr(dataFull.size()));
        }
    }
}

// Compares case-insensitively, ignoring runs of separators, every '.' with the separators after
// it, and leading separators. For example "data//Maps/a.lvl" has the prefix "./data/maps". An
// empty path or an empty prefix always matches.
bool cFileManager::pathHasPrefix(const cNarrowString& path, const cNarrowString& prefix)
{
    const std::string& p = path.str();
    const std::string& q = prefix.str();
    if (p.empty() || q.empty())
        return true;
    size_t i = 0;
    size_t j = 0;
    auto skipSeparators = [](const std::string& s, size_t& k) {
        while (k < s.size() && isSeparator(s[k]))
            ++k;
    };
    auto skipDots = [&](const std::string& s, size_t& k) {
        while (k < s.size() && s[k] == '.') {
            ++k;
            skipSeparators(s, k);
        }
    };
    skipSeparators(p, i);
    skipSeparators(q, j);
    for (;;) {
        skipDots(p, i);
        skipDots(q, j);
        if (i >= p.size() || j >= q.size())
            break;
        const char a = p[i];
        const char b = q[j];
        if (toLowerAscii(a) != toLowerAscii(b))
            return false;
        ++i;
        ++j;
        if (isSeparator(a)) {
            skipSeparators(p, i);
            skipSeparators(q, j);
        }
    }
    skipSeparators(p, i);
    skipSeparators(q, j);
    // True only when the whole prefix was consumed. A path that ran out first is shorter than the
    // prefix.
    return i < p.size() || j >= q.size();
}
