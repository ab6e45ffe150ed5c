/*
 * Gives code outside the class a plain function that returns the one shared model services object.
 */
#include "engine/models/cModelServices.h"

cModelServices* getModelServices()
{
    return cModelServices::instance();
}
