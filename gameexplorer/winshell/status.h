#pragma once
// Status codes in the shape the registration code expects: 32-bit, negative on failure.
#include <cstdint>

namespace winshell {

using Status = int32_t;

constexpr Status kOk = 0;
constexpr Status kFalse = 1;
constexpr Status kFail = static_cast<Status>(0x80004005u);
constexpr Status kInvalidArg = static_cast<Status>(0x80070057u);
constexpr Status kOutOfMemory = static_cast<Status>(0x8007000Eu);
constexpr Status kAccessDenied = static_cast<Status>(0x80070005u);
constexpr Status kInsufficientBuffer = static_cast<Status>(0x8007007Au);
constexpr Status kClassNotRegistered = static_cast<Status>(0x80040154u);
constexpr Status kNotInitialized = static_cast<Status>(0x800401F0u);
constexpr Status kInvalidNamespace = static_cast<Status>(0x8004100Eu);
constexpr Status kInvalidQuery = static_cast<Status>(0x80041017u);

// System error numbers returned by the registry and shell calls.
constexpr uint32_t kErrorSuccess = 0;
constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorWriteFault = 29;
constexpr uint32_t kErrorBadPathname = 161;
constexpr uint32_t kErrorAlreadyExists = 183;
constexpr uint32_t kErrorFilenameTooLong = 206;
constexpr uint32_t kErrorNotFound = 1168;
constexpr uint32_t kErrorFileCorrupt = 1392;

// A system error number as a status (0 stays success).
constexpr Status statusFromError(uint32_t error)
{
    return error == 0 ? kOk : static_cast<Status>(0x80070000u | (error & 0xFFFFu));
}

constexpr bool failed(Status status)
{
    return status < 0;
}

} // namespace winshell
