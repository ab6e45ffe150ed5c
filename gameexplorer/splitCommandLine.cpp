/*
 * Splits a command-line text into words inside one allocation: an array of word pointers followed
 * by a copy of the text, in which each word is ended in place with a terminator. A three-state
 * scanner decides which characters are copied and where a new word starts.
 */
#include "gameexplorer/splitCommandLine.h"

#include "gameexplorer/optionsMemory.h"

#include <cstring>

char** splitCommandLine(const char* text, int32_t& wordCount)
{
    wordCount = 0;
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    // Room for the pointers first, then the copy of the text; every word needs
    // at least one character of the text or a quote pair, so both always fit.
    const size_t pointerCount = (length + 2) / 2 + 1;
    const size_t copySize = length + 2;
    const size_t pointerBytes = pointerCount * sizeof(char*);
    void* block = optionsAllocate(pointerBytes + copySize, 1);
    if (!block)
        return nullptr;
    auto** words = static_cast<char**>(block);
    char* copy = static_cast<char*>(block) + pointerBytes;
    size_t out = 0;
    size_t count = 0;

    enum class eState { afterSeparator, inWord, inQuotes };
    eState state = eState::afterSeparator;
    auto startWord = [&] {
        // The last entry is always kept free for the closing null.
        if (count + 1 < pointerCount)
            words[count++] = copy + out;
    };
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (state == eState::inQuotes) {
            if (c == '"')
                state = eState::inWord;
            else if (out + 1 < copySize)
                copy[out++] = c;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Only a word is terminated here; a run of separators adds nothing to the copy.
            if (state == eState::inWord && out + 1 < copySize)
                copy[out++] = '\0';
            state = eState::afterSeparator;
        } else if (c == '"') {
            // Quotes after a separator start a word even when nothing is inside them, which is how
            // "" becomes an empty word.
            if (state == eState::afterSeparator)
                startWord();
            state = eState::inQuotes;
        } else {
            if (state == eState::afterSeparator)
                startWord();
            if (out + 1 < copySize)
                copy[out++] = c;
            state = eState::inWord;
        }
    }
    // Ends the last word, which no separator closed.
    copy[out] = '\0';
    words[count] = nullptr;
    wordCount = static_cast<int32_t>(count);
    return words;
}
