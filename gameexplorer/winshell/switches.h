#pragma once
// Environment switches that put the stand-in into the states the registration
// code must survive.

namespace winshell {

enum class eGameExplorerMode {
    present,
    absent, // the object cannot be created (older systems)
    denyAccess, // the access check succeeds but refuses access
    failAdd, // adding the game fails
};

// HEARTHKEY_GAME_EXPLORER: "absent", "deny" or "fail-add"; anything else is present.
eGameExplorerMode gameExplorerMode();

// HEARTHKEY_REGISTRY=fail-writes: keys open, but setting a value fails.
bool registryWritesFail();

} // namespace winshell
