/*
 * Joins a failed call and its result into one stored, thrown error.
 */
#include "engine/graphics/directXError.h"

#include "engine/base/errors.h"

void throwDirectXError(const cNarrowString& call, const cNarrowString& result)
{
    throwStored(cNarrowString("OpenGL call failed\n" + call.str() + "\n" + result.str()));
}
