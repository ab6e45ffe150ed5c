#pragma once
// What a second instance of a single-instance object throws; the top level
// reports its text like any other error text.
#include <stdexcept>

class cAlreadyExists : public std::logic_error {
public:
    cAlreadyExists() : std::logic_error("Object already exist.") {}
};
