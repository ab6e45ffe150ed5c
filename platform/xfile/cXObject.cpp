/*
 * Builds the error text for an object and the typed cursor over its flattened values; every failed
 * check throws cXFileError prefixed with the object's description.
 */
#include "platform/xfile/cXObject.h"

#include <cmath>
#include <limits>

namespace platform {

std::string cXObject::describe() const
{
    // Gives Frame 'root' for a named object, plain Frame for an unnamed one.
    return m_name.empty() ? m_template : m_template + " '" + m_name + "'";
}

void cXDataReader::fail(const std::string& what) const
{
    throw cXFileError(m_object.describe() + ": " + what);
}

const XValue& cXDataReader::next(const char* what)
{
    if (m_next >= m_object.values().size())
        fail(std::string("the data ends where ") + what + " was expected");
    return m_object.values()[m_next++];
}

uint32_t cXDataReader::readUint()
{
    const XValue& v = next("a whole number");
    // Only a number that is whole and fits uint32_t reaches the cast: 3.5, -1 or a string all
    // throw.
    if (v.isString || v.number < 0 || v.number > 4294967295.0 || std::floor(v.number) != v.number)
        fail("a whole number from 0 to 4294967295 was expected");
    return static_cast<uint32_t>(v.number);
}

float cXDataReader::readFloat()
{
    const XValue& v = next("a number");
    if (v.isString)
        fail("a number was expected, found a string");
    if (std::fabs(v.number) > double(std::numeric_limits<float>::max()))
        fail("a number out of the range of a float");
    return static_cast<float>(v.number);
}

std::string cXDataReader::readString()
{
    const XValue& v = next("a string");
    if (!v.isString)
        fail("a string was expected, found a number");
    return v.text;
}

void cXDataReader::require(uint64_t count, uint64_t perRecord) const
{
    // Divides instead of multiplying so count * perRecord cannot overflow: with 10 values left and
    // 3 per record, 3 records pass and 4 throw; a perRecord of 0 passes any count.
    if (perRecord != 0 && count > remaining() / perRecord)
        fail("a count of " + std::to_string(count) + " runs past the end of the data");
}

} // namespace platform
