#pragma once
// A model file read from memory: the text or the binary form of the format (not the compressed
// ones), with its "xof " header.
// Template declarations are skipped; the data objects come out in file order with their
// references resolved by name.
#include "platform/xfile/cXObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class cXFile {
public:
    // Never throws for bad data: objects read before a fault stay, and error() tells the fault.
    static cXFile parse(const void* data, size_t size);

    const std::vector<std::unique_ptr<cXObject>>& objects() const { return m_objects; }
    bool complete() const { return m_error.empty(); }
    // Empty when the whole file was read; else the reason with the line where reading stopped.
    const std::string& error() const { return m_error; }

private:
    friend class cXParser;
    std::vector<std::unique_ptr<cXObject>> m_objects;
    std::string m_error;
};

} // namespace platform
