#pragma once
// A small parser of command-line options and flags. Names are registered, the
// command line is handed over, then values and flags are asked for by name.
// Storage that cannot be had is an error returned to the caller: the parser
// never ends the process.
#include <cstddef>
#include <cstdint>

class cCommandOptions {
public:
    cCommandOptions();
    ~cCommandOptions();
    cCommandOptions(const cCommandOptions&) = delete;
    cCommandOptions& operator=(const cCommandOptions&) = delete;

    // False when the tables could not be allocated; nothing else works then.
    bool isReady() const { return m_tablesAllocated; }
    bool setDefaults(int32_t longCapacity, int32_t charCapacity);

    // Names are not copied: they must outlive the parser.
    bool addValueOption(const char* name);
    bool addFlag(const char* name);
    // Single-character options, read only in the POSIX style.
    bool addCharValueOption(char option);
    bool addCharFlag(char option);

    void setPrefixChar(char prefix) { m_prefix = prefix; }
    void disableCharGroups() { m_posix = false; }

    // Splits the text into words (the first is the program) and keeps them.
    bool takeCommandLine(const char* text);
    void takeWords(int32_t count, char** words);
    bool hasWords() const { return m_hasOptions; }

    // False when nothing could be parsed or storage ran out.
    bool parseWords();

    const char* valueOf(const char* name);
    bool isFlagSet(const char* name);
    const char* charValueOf(char option);

    int32_t longCapacity() const { return m_longCapacity; }
    int32_t extraArgumentCount() const { return m_extraCount; }
    const char* programName() const { return m_programName; }

private:
    enum eType : int32_t { kValueAnywhere = 1, kValue = 2, kFlagAnywhere = 4, kFlag = 5 };
    static bool isValueType(int32_t type) { return type == kValueAnywhere || type == kValue; }
    static bool isFlagType(int32_t type) { return type == kFlagAnywhere || type == kFlag; }
    static bool isTrueText(const char* text);

    bool allocateTables();
    void freeTables();
    bool growOptionTables();
    bool growCharTables();
    bool registerOption(const char* name, int32_t type);
    bool registerCharOption(char option, int32_t type);
    bool prepareValues();

    int32_t findLongOption(const char* name, size_t length) const;
    int32_t findCharOption(char option) const;
    int32_t parseLongOption(const char* text);
    char parseCharGroup(const char* text);
    bool storeValue(int32_t slot, const char* text);
    bool raiseFlag(int32_t slot) { return storeValue(slot, "true"); }

    int32_t m_argCount = 0;
    char** m_words = nullptr;
    const char* m_programName = nullptr;
    char** m_ownedWords = nullptr;

    int32_t* m_extraArgs = nullptr;
    int32_t m_extraCount = 0;
    int32_t m_extraCapacity = 0;

    int32_t m_longCapacity = 0;
    const char** m_longNames = nullptr;
    int32_t* m_longTypes = nullptr;
    int32_t* m_longSlots = nullptr;
    int32_t m_longCount = 0;

    int32_t m_charCapacity = 0;
    char* m_charOptions = nullptr;
    int32_t* m_charTypes = nullptr;
    int32_t* m_charSlots = nullptr;
    int32_t m_charCount = 0;

    char** m_values = nullptr;
    int32_t m_valueCount = 0;

    bool m_commandLineGiven = false;
    bool m_tablesAllocated = false;
    bool m_posix = true;
    bool m_valuesPrepared = false;
    bool m_hasOptions = false;
    bool m_outOfStorage = false;

    char m_prefix = '-';
    char m_longPrefix[2] = {'-', '-'};
    char m_equals = '=';
};
