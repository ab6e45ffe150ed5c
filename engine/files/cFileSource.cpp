/*
 * Returns the file source singleton, which is null when there is no file manager.
 */
#include "engine/files/cFileSource.h"

cFileSource* getFileSource()
{
    return cFileSource::instance();
}
