#include "engine/settings/cSettingsManager.h"

#include "engine/base/utf.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniFile.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "engine/storage/cFileManager.h"
#include "platform/fs/folders.h"
#include "platform/fs/safeFiles.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sstream>

cSettingsManager* getSettingsManager()
{
    return cSettingsManager::instance();
}

namespace {

cIniFile* loadDocument(const cNarrowString& name)
{
    // Group 0 belongs to no game scene, so no group release drops it.
    getResourceManager()->load(name, 0);
    return static_cast<cIniFile*>(getResourceManager()->getIniFile(name));
}

} // namespace

cSettingsManager::cSettingsManager()
{
    gameLog("  open settings file");
    // A folder (or anything but a file) in the file's place would fail every
    // start: it is kept aside like a damaged file, and the start goes on as the
    // first. The file manager listed it at its start, so it is not asked again.
    std::error_code error;
    const auto found = std::filesystem::status(getFileManager()->resolvePath(m_settingsPath).str(), error);
    if (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)) {
        keepUnreadableFile();
    } else if (getFileManager()->exists(m_settingsPath)) {
        cIniFile* stored = loadDocument(m_settingsPath);
        if (stored && !stored->entries().empty() && stored->isWhole()) {
            m_document = stored;
            // A key the file lacks would read as the reader's own default and
            // be lost from the file for good; the data folder's value fills it.
            const bool filled = fillMissingKeys();
            replaceOutOfRange();
            if (filled)
                store();
            return;
        }
        // Cut short, damaged or in another encoding: the defaults are used.
        keepUnreadableFile();
    }
    m_document = loadDocument(m_defaultPath);
    replaceOutOfRange();
    // A first start on a full folder, or with something in the way, plays on the defaults.
    store();
}

bool cSettingsManager::fillMissingKeys()
{
    if (!getFileManager()->exists(m_defaultPath))
        return false;
    const cIniFile defaults(m_defaultPath, 0);
    bool filled = false;
    for (const cIniEntry& entry : defaults.entries())
        if (!m_document->hasKey(entry.section, entry.key)) {
            m_document->addValue(entry.section, entry.key, entry.value);
            filled = true;
        }
    return filled;
}

void cSettingsManager::replaceOutOfRange()
{
    struct cRange {
        const wchar_t* section;
        const char* key;
        uint32_t low, high, fallback;
    };
    // A refresh rate of 0 would draw without a limit; v_sync is off or on.
    static const cRange ranges[] = {{L"Graphics", "refrashrate", 1, 1000, 60}, {L"Graphics", "v_sync", 0, 1, 1}};
    std::unique_ptr<cIniFile> defaults;
    for (const cRange& range : ranges) {
        const cWideString section(range.section);
        const cWideString key = cNarrowString(range.key).toWide();
        if (!m_document->hasKey(section, key))
            continue;
        uint32_t number = 0;
        if (value(section, key).toUInt(number) && number >= range.low && number <= range.high)
            continue;
        if (!defaults && getFileManager()->exists(m_defaultPath))
            defaults = std::make_unique<cIniFile>(m_defaultPath, 0);
        uint32_t fallback = range.fallback;
        if (defaults) {
            cWideString text;
            defaults->value(text, section, key);
            uint32_t given = 0;
            if (text.toUInt(given) && given >= range.low && given <= range.high)
                fallback = given;
        }
        const cNarrowString used(std::to_string(fallback));
        cConfigSection(*m_document, section).reportReplacedValue(range.key, used);
        m_document->setValue(section, key, used.toWide());
    }
}

cSettingsManager::~cSettingsManager()
{
    gameLog("  store setting to file");
    // Shut-down goes on; the settings of this run are lost, not the old file.
    store();
}

void cSettingsManager::store()
{
    try {
        save();
    } catch (const std::string& text) {
        gameLog(cNarrowString("  settings could not be stored: " + text));
        reportUnwritableStore(cNarrowString(text));
    }
}

void cSettingsManager::keepUnreadableFile()
{
    // Damaged, cut short or in another encoding: the next save would replace the
    // player's settings with defaults, so the old bytes move aside first.
    const std::string path = getFileManager()->resolvePath(m_settingsPath).str();
    const std::string kept = platform::setAside(path);
    if (!kept.empty())
        gameLog("  settings file \"" + path + "\" could not be read; kept as \"" + kept + "\"; the defaults are used");
    else
        gameLog("  settings file \"" + path + "\" could not be read; the defaults are used");
}

void cSettingsManager::save()
{
    // A shared root that cannot be written keeps whatever settings file it has.
    cFileManager* files = getFileManager();
    if (!m_document || m_document->entries().empty() || !files->isCommonWritable())
        return;
    std::wostringstream text;
    const cWideString* section = nullptr;
    for (const cIniEntry& entry : m_document->entries()) {
        if (!section || !(*section == entry.section)) {
            text << (section ? L"\r\n[" : L"[") << entry.section.str() << L"]\r\n";
            section = &entry.section;
        }
        text << entry.key.str() << L"=\"" << entry.value.str() << L"\"\r\n";
    }
    const std::string bytes = "\xFF\xFE" + utf16ToBytes(wideToUtf16(text.str()));

    // Written beside the old file and moved over it, so a failed write never
    // leaves a half-written settings file behind.
    const cNarrowString path = files->resolvePath(m_settingsPath);
    files->createFolders(path);
    // The link itself is replaced, never written through.
    std::error_code error;
    if (std::filesystem::is_symlink(path.str(), error))
        gameLog(cNarrowString("  settings file \"" + path.str() +
                              "\" is a symbolic link: it is replaced by a regular file; "
                              "the file it points to keeps the old settings"));
    if (!platform::replaceFileContents(path.str(), bytes.data(), bytes.size()))
        throw storeFailure(path.str(), errno);
}

std::string cSettingsManager::storeFailure(const std::string& path, int error)
{
    // What stands in the way, by name: a message about the folder would send
    // the player looking in the wrong place.
    for (const std::string& name : {path + ".tmp", path}) {
        std::error_code error;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(name, error)))
            return "The settings could not be stored: the folder \"" + name + "\" is in the way.";
    }
    return "The settings could not be stored in \"" + path + "\": " + platform::describeWriteError(error) + ".";
}

cWideString cSettingsManager::value(const cWideString& section, const cWideString& key) const
{
    cWideString text;
    m_document->value(text, section, key);
    return text;
}

bool cSettingsManager::getWString(const cWideString& section, const cWideString& key, cWideString& out)
{
    out = value(section, key);
    return true;
}

bool cSettingsManager::getString(const cWideString& section, const cWideString& key, cNarrowString& out)
{
    out = value(section, key).toNarrow();
    return true;
}

bool cSettingsManager::getFloat(const cWideString& section, const cWideString& key, float& out)
{
    value(section, key).toFloat(out);
    return true;
}

bool cSettingsManager::getULong(const cWideString& section, const cWideString& key, uint32_t& out)
{
    value(section, key).toUInt(out);
    return true;
}

bool cSettingsManager::getLong(const cWideString& section, const cWideString& key, int32_t& out)
{
    value(section, key).toInt(out);
    return true;
}

bool cSettingsManager::getUInt(const cWideString& section, const cWideString& key, uint32_t& out)
{
    return getULong(section, key, out);
}

bool cSettingsManager::getInt(const cWideString& section, const cWideString& key, int32_t& out)
{
    return getLong(section, key, out);
}

bool cSettingsManager::getBool(const cWideString& section, const cWideString& key, bool& out)
{
    value(section, key).toBool(out);
    return true;
}

void cSettingsManager::setWString(const cWideString& section, const cWideString& key, const cWideString& text)
{
    if (m_document->hasKey(section, key))
        m_document->setValue(section, key, text);
    else
        m_document->addValue(section, key, text);
}

void cSettingsManager::setString(const cWideString& section, const cWideString& key, const cNarrowString& text)
{
    setWString(section, key, text.toWide());
}

template <class T>
void cSettingsManager::setNumber(const cWideString& section, const cWideString& key, T number)
{
    std::wostringstream text;
    text << number;
    setWString(section, key, cWideString(text.str()));
}

void cSettingsManager::setFloat(const cWideString& section, const cWideString& key, float number)
{
    setNumber(section, key, number);
}

void cSettingsManager::setULong(const cWideString& section, const cWideString& key, uint32_t number)
{
    setNumber(section, key, number);
}

void cSettingsManager::setLong(const cWideString& section, const cWideString& key, int32_t number)
{
    setNumber(section, key, number);
}

void cSettingsManager::setUInt(const cWideString& section, const cWideString& key, uint32_t number)
{
    setNumber(section, key, number);
}

void cSettingsManager::setInt(const cWideString& section, const cWideString& key, int32_t number)
{
    setNumber(section, key, number);
}

void cSettingsManager::setBool(const cWideString& section, const cWideString& key, bool flag)
{
    setNumber(section, key, flag ? 1 : 0);
}
