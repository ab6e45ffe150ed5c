/*
 * Returns the singleton model services instance through one free function.
 */
#include "engine/devices/cModelServices.h"

cModelServices* getModelServices()
{
    return cModelServices::instance();
}
