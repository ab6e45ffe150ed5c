#pragma once
// The machine's settings: "config.ini" in the shared root, started from the
// data folder's default on first start; written when the player keeps his
// choices in Options and again at shut-down.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"

#include <cstdint>
#include <string>

class cIniFile;

class cSettingsManager : public cSingleton<cSettingsManager> {
public:
    cSettingsManager();
    ~cSettingsManager() override;

    // Getters leave the output as it is when the key is missing or unreadable
    // (the text getters give an empty text); every getter returns true.
    virtual bool getWString(const cWideString& section, const cWideString& key, cWideString& out);
    virtual bool getString(const cWideString& section, const cWideString& key, cNarrowString& out);
    virtual bool getFloat(const cWideString& section, const cWideString& key, float& out);
    virtual bool getULong(const cWideString& section, const cWideString& key, uint32_t& out);
    virtual bool getLong(const cWideString& section, const cWideString& key, int32_t& out);
    virtual bool getUInt(const cWideString& section, const cWideString& key, uint32_t& out);
    virtual bool getInt(const cWideString& section, const cWideString& key, int32_t& out);
    virtual bool getBool(const cWideString& section, const cWideString& key, bool& out);

    // A key the document lacks is added to its section, so no change is lost.
    virtual void setWString(const cWideString& section, const cWideString& key, const cWideString& value);
    virtual void setString(const cWideString& section, const cWideString& key, const cNarrowString& value);
    virtual void setFloat(const cWideString& section, const cWideString& key, float value);
    virtual void setULong(const cWideString& section, const cWideString& key, uint32_t value);
    virtual void setLong(const cWideString& section, const cWideString& key, int32_t value);
    virtual void setUInt(const cWideString& section, const cWideString& key, uint32_t value);
    virtual void setInt(const cWideString& section, const cWideString& key, int32_t value);
    virtual void setBool(const cWideString& section, const cWideString& key, bool value);

    // Throws a text naming what stops the file from being written.
    void save();
    // Saves; a file that cannot be stored is logged and said once, and the
    // game goes on with the settings it holds.
    void store();

private:
    static std::string storeFailure(const std::string& path, int error);
    void keepUnreadableFile();
    // Adds the data folder's keys the document lacks; true when one was added.
    bool fillMissingKeys();
    // A value the engine cannot use is replaced by the data folder's and logged.
    void replaceOutOfRange();
    cWideString value(const cWideString& section, const cWideString& key) const;
    template <class T>
    void setNumber(const cWideString& section, const cWideString& key, T value);

    cIniFile* m_document = nullptr;
    cNarrowString m_settingsPath = "$common$/config.ini";
    cNarrowString m_defaultPath = "config/config.ini";
};

cSettingsManager* getSettingsManager();
