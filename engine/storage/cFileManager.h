#pragma once
// The engine's single gate to files: the data folder, the per-user root
// "$user$" and the shared root "$common$", the entries of every mounted pack,
// and the mapping of lower-case names onto the real (case-sensitive) disk.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/files/cFileSource.h"
#include "engine/files/cPackFile.h"
#include "engine/files/cStream.h"
#include "platform/fs/folders.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class cFileManager : public cSingleton<cFileManager>, public cFileSource {
public:
    // dataFolder is used unless OVENRUSH_DATA_DIR is set; packExtension names
    // the pack files to mount (lower-case, without the dot). Throws the pack
    // errors of a damaged pack and the open error when the data folder has no
    // config/config.ini (it names the application folder of the two roots).
    cFileManager(const cNarrowString& dataFolder, const cNarrowString& packExtension);
    ~cFileManager() override;

    // Each folder ends in '/' and uses '/' separators.
    virtual const cNarrowString& getDataFolder() const { return m_dataFolder; }
    virtual const cNarrowString& getCommonFolder() const { return m_commonFolder; }
    virtual const cNarrowString& getUserFolder() const { return m_userFolder; }
    // False when the shared root could not be made or is read-only: the game
    // then runs without its log, statistics and saves, and writes nothing there.
    virtual bool isCommonWritable() const { return m_commonWritable; }

    // A registered file, by name in any letter case (separators are taken as
    // written); throws the std::string "File \"name\" has not found." otherwise.
    std::unique_ptr<cStream> openFile(const cNarrowString& name) override;
    // A new (or emptied) disk file open for reading and writing, with the
    // folders on its way; registered, so later opens find it. Throws the
    // std::string "File \"name\" cannot be created." when that fails.
    virtual std::unique_ptr<cStream> createFile(const cNarrowString& name);
    // Registered, or present on disk now (either separator accepted).
    virtual bool exists(const cNarrowString& name);
    // The lower-case text behind the last '.'; empty without one.
    cNarrowString getExtension(const cNarrowString& name) const override;
    // Every registered name under the folder (sub-folders included), then the
    // files on disk below data folder + folder as written on disk (into
    // sub-folders only when recursive).
    void listFiles(std::vector<cNarrowString>& out, const cNarrowString& folder, bool recursive) override;

    // The disk path of a name: "$user$/..." and "$common$/..." below their
    // roots (empty when there is no such root), absolute paths as they are,
    // anything else below the data folder; each existing folder and file is
    // found in whatever letter case it has.
    cNarrowString resolvePath(const cNarrowString& name) const;
    // Creates every folder on the way to the last '/'; failures are ignored.
    void createFolders(const cNarrowString& path) const;
    void scanFolder(const cNarrowString& root, const cNarrowString& prefix);
    // The folder test of listFiles: case-blind, '.' and repeated separators
    // skipped; true when either text is empty.
    static bool pathHasPrefix(const cNarrowString& path, const cNarrowString& prefix);

    // The mounted packs, in the order they were found.
    const std::vector<std::unique_ptr<cPackFile>>& getPacks() const { return m_packs; }

    // The app_folder used when the data folder's one is not a plain name.
    static constexpr const char* defaultAppFolder = "Ovenrush";
    // What construction found wrong, for the game log, which opens only after
    // this manager: empty when nothing was.
    const cNarrowString& getStartNote() const { return m_startNote; }

private:
    struct Holder {
        cPackFile* pack = nullptr; // null: a loose file on disk
        std::string diskPath; // the loose file's real path
    };

    cNarrowString readAppFolder();

    std::vector<std::unique_ptr<cPackFile>> m_packs;
    std::set<platform::FileIdentity> m_mountedPacks;
    std::map<cNarrowString, Holder> m_registry;
    cNarrowString m_packExtension;
    cNarrowString m_dataFolder;
    cNarrowString m_userFolder;
    cNarrowString m_commonFolder;
    bool m_commonWritable = true;
    cNarrowString m_startNote;
};

// Null when there is no file manager.
cFileManager* getFileManager();
