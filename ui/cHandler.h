#pragma once
// What a control calls when it is used. The owner binds it where it makes the
// control (a lambda that captures the owner), so a handler never climbs the
// widget tree to find whom it belongs to. A capture of a pointer or two fits
// the callable's own storage: binding allocates nothing.
#include <functional>

using cHandler = std::function<void()>;
