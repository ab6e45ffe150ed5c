#pragma once
// One data object of a model file: its template, its name, its flattened data values
// and its children (nested objects and references to named objects), in file order.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A model file that cannot be read, or a data object that does not hold what its template asks.
class cXFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XValue {
    bool isString = false;
    double number = 0.0;
    std::string text;
};

class cXObject;

// A child: an object nested in place, or a reference to an object named elsewhere.
struct XChild {
    const cXObject* object = nullptr; // never null once the file has been read
    bool isReference = false;
};

class cXObject {
public:
    cXObject(std::string templateName, std::string name) : m_template(std::move(templateName)), m_name(std::move(name))
    {
    }

    const std::string& templateName() const { return m_template; }
    const std::string& name() const { return m_name; }
    const std::vector<XValue>& values() const { return m_values; }
    const std::vector<XChild>& children() const { return m_children; }
    // Text for error messages: the template and, when there is one, the name.
    std::string describe() const;

private:
    friend class cXParser;
    std::string m_template;
    std::string m_name;
    std::vector<XValue> m_values;
    std::vector<XChild> m_children;
    std::vector<std::unique_ptr<cXObject>> m_owned; // the nested children
    std::vector<std::string> m_references; // names of referenced objects, in child order
};

// Reads the values of one object in order; running past its end or meeting the wrong kind of value
// throws cXFileError naming the object.
class cXDataReader {
public:
    explicit cXDataReader(const cXObject& object) : m_object(object) {}

    uint32_t readUint();
    float readFloat();
    std::string readString();
    size_t remaining() const { return m_object.values().size() - m_next; }
    // Throws unless count records of perRecord values each are still there (checked before allocating).
    void require(uint64_t count, uint64_t perRecord) const;

private:
    const XValue& next(const char* what);
    [[noreturn]] void fail(const std::string& what) const;

    const cXObject& m_object;
    size_t m_next = 0;
};

} // namespace platform
