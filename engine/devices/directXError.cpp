/*
 * Joins a failed Direct3D call's text and its result into one three-line message for throwStored.
 */
#include "engine/devices/directXError.h"

#include "engine/core/errors.h"

void throwDirectXError(const cNarrowString& call, const cNarrowString& result)
{
    throwStored(cNarrowString("Direct3D function call failed\n" + call.str() + "\n" + result.str()));
}
