/*
 * Parses a command line against registered options: long names and single characters, each a flag
 * or a value option with its own slot in one shared value table. Options are registered first. The
 * value table is sized by prepareValues, which parseWords or the first query calls, and after that
 * registration is refused. The words come from takeCommandLine, which splits and owns them, or
 * from takeWords, which only points at the caller's. parseWords then stores copies of values by
 * slot and records the indexes of the other words; all storage goes through the options*
 * allocation calls and is released by freeTables.
 */
#include "gameexplorer/cCommandOptions.h"

#include "gameexplorer/optionsMemory.h"
#include "gameexplorer/splitCommandLine.h"

#include <cstring>

cCommandOptions::cCommandOptions()
{
    setDefaults(10, 10);
}

cCommandOptions::~cCommandOptions()
{
    freeTables();
}

bool cCommandOptions::setDefaults(int32_t longCapacity, int32_t charCapacity)
{
    freeTables();
    // Capacities below 1 become 1, so doubling them always grows the tables.
    m_longCapacity = longCapacity > 0 ? longCapacity : 1;
    m_charCapacity = charCapacity > 0 ? charCapacity : 1;
    m_prefix = '-';
    m_posix = true;
    m_tablesAllocated = allocateTables();
    // A partial allocation is released at once; with m_tablesAllocated false, registering options
    // and taking a command line are both refused.
    if (!m_tablesAllocated)
        freeTables();
    return m_tablesAllocated;
}

bool cCommandOptions::allocateTables()
{
    m_longNames = static_cast<const char**>(optionsAllocate(static_cast<size_t>(m_longCapacity), sizeof(char*)));
    m_longTypes = static_cast<int32_t*>(optionsAllocate(static_cast<size_t>(m_longCapacity), sizeof(int32_t)));
    m_longSlots = static_cast<int32_t*>(optionsAllocate(static_cast<size_t>(m_longCapacity), sizeof(int32_t)));
    m_charOptions = static_cast<char*>(optionsAllocate(static_cast<size_t>(m_charCapacity), 1));
    m_charTypes = static_cast<int32_t*>(optionsAllocate(static_cast<size_t>(m_charCapacity), sizeof(int32_t)));
    m_charSlots = static_cast<int32_t*>(optionsAllocate(static_cast<size_t>(m_charCapacity), sizeof(int32_t)));
    if (!m_longNames || !m_longTypes || !m_longSlots || !m_charOptions || !m_charTypes || !m_charSlots)
        return false;
    for (int32_t i = 0; i < m_longCapacity; ++i)
        m_longSlots[i] = -1;
    for (int32_t i = 0; i < m_charCapacity; ++i) {
        m_charOptions[i] = '0';
        m_charSlots[i] = -1;
    }
    return true;
}

void cCommandOptions::freeTables()
{
    optionsFree(m_longNames);
    optionsFree(m_longTypes);
    optionsFree(m_longSlots);
    optionsFree(m_charOptions);
    optionsFree(m_charTypes);
    optionsFree(m_charSlots);
    if (m_values) {
        for (int32_t i = 0; i < m_valueCount; ++i)
            optionsFree(m_values[i]);
    }
    optionsFree(m_values);
    optionsFree(m_extraArgs);
    optionsFree(m_ownedWords);
    m_longNames = nullptr;
    m_longTypes = m_longSlots = nullptr;
    m_charOptions = nullptr;
    m_charTypes = m_charSlots = nullptr;
    m_values = nullptr;
    m_extraArgs = nullptr;
    m_ownedWords = nullptr;
    // m_words is only cleared, not freed: it points into m_ownedWords or at words the caller of
    // takeWords still owns.
    m_words = nullptr;
    m_argCount = m_longCount = m_charCount = m_valueCount = m_extraCount = m_extraCapacity = 0;
    m_programName = nullptr;
    // Everything is back to empty, so setDefaults also forgets every registered option and parsed
    // value.
    m_commandLineGiven = m_tablesAllocated = m_valuesPrepared = m_hasOptions = m_outOfStorage = false;
}

bool cCommandOptions::growOptionTables()
{
    // Each array is stored as soon as it is reallocated, so a later failure leaves the earlier
    // ones larger but valid and the capacity at its old value.
    const int32_t grown = m_longCapacity * 2;
    auto* names = static_cast<const char**>(optionsReallocate(m_longNames, static_cast<size_t>(grown), sizeof(char*)));
    if (!names)
        return false;
    m_longNames = names;
    auto* types = static_cast<int32_t*>(optionsReallocate(m_longTypes, static_cast<size_t>(grown), sizeof(int32_t)));
    if (!types)
        return false;
    m_longTypes = types;
    auto* slots = static_cast<int32_t*>(optionsReallocate(m_longSlots, static_cast<size_t>(grown), sizeof(int32_t)));
    if (!slots)
        return false;
    m_longSlots = slots;
    for (int32_t i = m_longCapacity; i < grown; ++i) {
        m_longNames[i] = nullptr;
        m_longTypes[i] = 0;
        m_longSlots[i] = -1;
    }
    m_longCapacity = grown;
    return true;
}

bool cCommandOptions::growCharTables()
{
    const int32_t grown = m_charCapacity * 2;
    auto* options = static_cast<char*>(optionsReallocate(m_charOptions, static_cast<size_t>(grown), 1));
    if (!options)
        return false;
    m_charOptions = options;
    auto* types = static_cast<int32_t*>(optionsReallocate(m_charTypes, static_cast<size_t>(grown), sizeof(int32_t)));
    if (!types)
        return false;
    m_charTypes = types;
    auto* slots = static_cast<int32_t*>(optionsReallocate(m_charSlots, static_cast<size_t>(grown), sizeof(int32_t)));
    if (!slots)
        return false;
    m_charSlots = slots;
    for (int32_t i = m_charCapacity; i < grown; ++i) {
        m_charOptions[i] = '0';
        m_charTypes[i] = 0;
        m_charSlots[i] = -1;
    }
    m_charCapacity = grown;
    return true;
}

bool cCommandOptions::registerOption(const char* name, int32_t type)
{
    // Refused once values are prepared, because m_values was sized by m_valueCount then and a new
    // slot would lie past its end.
    if (!m_tablesAllocated || !name || m_valuesPrepared)
        return false;
    if (m_longCount >= m_longCapacity && !growOptionTables())
        return false;
    m_longNames[m_longCount] = name;
    m_longTypes[m_longCount] = type;
    // Long and character options draw from one slot counter: addFlag("v") then
    // addCharValueOption('o') gives slots 0 and 1.
    m_longSlots[m_longCount] = m_valueCount++;
    ++m_longCount;
    return true;
}

bool cCommandOptions::registerCharOption(char option, int32_t type)
{
    if (!m_tablesAllocated || m_valuesPrepared)
        return false;
    if (m_charCount >= m_charCapacity && !growCharTables())
        return false;
    m_charOptions[m_charCount] = option;
    m_charTypes[m_charCount] = type;
    m_charSlots[m_charCount] = m_valueCount++;
    ++m_charCount;
    return true;
}

bool cCommandOptions::addValueOption(const char* name)
{
    return registerOption(name, kValue);
}
bool cCommandOptions::addFlag(const char* name)
{
    return registerOption(name, kFlag);
}
bool cCommandOptions::addCharValueOption(char option)
{
    return registerCharOption(option, kValue);
}
bool cCommandOptions::addCharFlag(char option)
{
    return registerCharOption(option, kFlag);
}

bool cCommandOptions::takeCommandLine(const char* text)
{
    if (!text || !m_tablesAllocated)
        return false;
    int32_t count = 0;
    char** words = splitCommandLine(text, count);
    if (!words)
        return false;
    // Earlier owned words are freed only after the new split succeeds; when the split fails, the
    // previous words stay.
    optionsFree(m_ownedWords);
    m_ownedWords = words;
    takeWords(count, words);
    return true;
}

void cCommandOptions::takeWords(int32_t count, char** words)
{
    // Word 0 is the program name, so there is something to parse only with two or more words; null
    // words count as none.
    m_argCount = words ? count : 0;
    m_words = words;
    m_commandLineGiven = true;
    m_programName = m_argCount > 0 ? m_words[0] : nullptr;
    m_hasOptions = m_argCount > 1;
}

bool cCommandOptions::prepareValues()
{
    if (m_valuesPrepared)
        return true;
    // With no registered option there is nothing to size, so parsing and queries fail.
    if (!m_tablesAllocated || m_valueCount == 0)
        return false;
    m_values = static_cast<char**>(optionsAllocate(static_cast<size_t>(m_valueCount), sizeof(char*)));
    if (!m_values)
        return false;
    m_valuesPrepared = true;
    return true;
}

bool cCommandOptions::parseWords()
{
    if (!prepareValues() || !m_commandLineGiven)
        return false;
    if (m_extraCapacity == 0)
        m_extraCapacity = m_argCount;
    optionsFree(m_extraArgs);
    m_extraCount = 0;
    m_extraArgs = static_cast<int32_t*>(optionsAllocate(static_cast<size_t>(m_extraCapacity) + 1, sizeof(int32_t)));
    if (!m_extraArgs)
        return false;
    m_outOfStorage = false;
    // Starts after the program name and stops at the first failed value copy.
    for (int32_t i = 1; i < m_argCount && !m_outOfStorage; ++i) {
        const char* word = m_words[i];
        // The test on word[0] keeps the read of word[1] inside the string. The long prefix is
        // matched on its first two characters. With "--", "--size 8" stores "8" and skips that
        // word, while "--size=8" is handled inside parseLongOption; a value option given as the
        // last word gets no value.
        if (word[0] != '\0' && word[0] == m_longPrefix[0] && word[1] == m_longPrefix[1]) {
            const int32_t index = parseLongOption(word + 2);
            if (index >= 0 && i + 1 < m_argCount)
                storeValue(m_longSlots[index], m_words[++i]);
        } else if (word[0] != '\0' && word[0] == m_prefix) {
            // In POSIX mode a single prefix starts a group of character options; otherwise it
            // starts a long name.
            if (m_posix) {
                const char option = parseCharGroup(word + 1);
                if (option != '\0' && i + 1 < m_argCount)
                    storeValue(m_charSlots[findCharOption(option)], m_words[++i]);
            } else {
                const int32_t index = parseLongOption(word + 1);
                if (index >= 0 && i + 1 < m_argCount)
                    storeValue(m_longSlots[index], m_words[++i]);
            }
        } else if (m_extraCount < m_extraCapacity) {
            m_extraArgs[m_extraCount++] = i;
        }
    }
    return !m_outOfStorage;
}

int32_t cCommandOptions::findLongOption(const char* name, size_t length) const
{
    for (int32_t i = 0; i < m_longCount; ++i) {
        const char* known = m_longNames[i];
        // Needs the first length characters to match and the known name to end there: "size"
        // matches neither "siz" nor "sizes".
        if (known && std::strncmp(known, name, length) == 0 && known[length] == '\0')
            return i;
    }
    return -1;
}

int32_t cCommandOptions::findCharOption(char option) const
{
    for (int32_t i = 0; i < m_charCount; ++i) {
        if (m_charOptions[i] == option)
            return i;
    }
    return -1;
}

int32_t cCommandOptions::parseLongOption(const char* text)
{
    // For "name=value" the value is taken at once, so -1 is returned. A leading '=' makes the
    // whole word the name, and an unknown name is ignored.
    const char* equals = std::strchr(text, m_equals);
    if (equals && equals != text) {
        const int32_t index = findLongOption(text, static_cast<size_t>(equals - text));
        if (index >= 0 && isValueType(m_longTypes[index]))
            storeValue(m_longSlots[index], equals + 1);
        else if (index >= 0 && isFlagType(m_longTypes[index]))
            raiseFlag(m_longSlots[index]);
        return -1;
    }
    const int32_t index = findLongOption(text, std::strlen(text));
    if (index < 0)
        return -1;
    // Only a value option without '=' returns its index, which tells parseWords to take the next
    // word as its value.
    if (isValueType(m_longTypes[index]))
        return index;
    raiseFlag(m_longSlots[index]);
    return -1;
}

char cCommandOptions::parseCharGroup(const char* text)
{
    // Unknown characters are skipped and flags are raised, and the first value option ends the
    // group. With flag x and value option o, "xo=out" raises x and stores "out", while "xo"
    // returns 'o' so the caller takes the next word.
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const int32_t index = findCharOption(text[i]);
        if (index < 0)
            continue;
        if (isFlagType(m_charTypes[index])) {
            raiseFlag(m_charSlots[index]);
            continue;
        }
        if (text[i + 1] == '\0')
            return text[i];
        size_t at = i + 1;
        while (text[at] == ' ' || text[at] == m_equals)
            ++at;
        storeValue(m_charSlots[index], text + at);
        return '\0';
    }
    return '\0';
}

bool cCommandOptions::storeValue(int32_t slot, const char* text)
{
    if (slot < 0 || slot >= m_valueCount || !m_values)
        return false;
    // The old value is freed only once the copy exists, so a failed copy keeps the old value and
    // sets m_outOfStorage, which stops parseWords.
    char* copy = optionsDuplicate(text);
    if (!copy) {
        m_outOfStorage = true;
        return false;
    }
    optionsFree(m_values[slot]);
    m_values[slot] = copy;
    return true;
}

bool cCommandOptions::isTrueText(const char* text)
{
    // A flag reads as set only when its slot holds exactly "true"; a null slot or any other text
    // reads as unset.
    return text && std::strcmp(text, "true") == 0;
}

const char* cCommandOptions::valueOf(const char* name)
{
    // A query prepares the values, so options registered after the first query are refused. An
    // unknown name gives null.
    if (!name || !prepareValues())
        return nullptr;
    const int32_t index = findLongOption(name, std::strlen(name));
    return index < 0 ? nullptr : m_values[m_longSlots[index]];
}

bool cCommandOptions::isFlagSet(const char* name)
{
    return isTrueText(valueOf(name));
}

const char* cCommandOptions::charValueOf(char option)
{
    if (!prepareValues())
        return nullptr;
    const int32_t index = findCharOption(option);
    return index < 0 ? nullptr : m_values[m_charSlots[index]];
}
