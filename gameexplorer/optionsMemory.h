#pragma once
// The option parser's storage. Every allocation goes through here so that a
// failed one is an error the parser returns, and so tests can make one fail.
#include <cstddef>

// Zeroed storage, or null.
void* optionsAllocate(size_t count, size_t size);
// Grows a block to count * size bytes (new bytes are not cleared), or null leaving the old block.
void* optionsReallocate(void* block, size_t count, size_t size);
void optionsFree(void* block);
// A copy of a text, or null.
char* optionsDuplicate(const char* text);

// Tests: the allocation after the next `successes` ones fails, and so does every
// one after it; a negative count lets every allocation through again.
void setOptionsAllocationFailure(int successes);
