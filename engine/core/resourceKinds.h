#pragma once
// The kinds of resource the engine loads: each extension with the class it
// makes. The resource manager knows none of them until they are registered;
// the engine's root does so right after making it, and the manager's typed
// getters are defined here, beside the classes they return.
class cResourceManager;

// Every kind.
void registerResourceKinds(cResourceManager& resources);
// Only the documents (INI, XML, models): what needs no graphics manager.
void registerDocumentKinds(cResourceManager& resources);
