// The core library's compiled-in resource trees.
#pragma once

// Registers the core library's compiled-in resource trees (the background
// filter's ":/ml_models" among them) and returns 1. The program's entry point
// calls it first, before anything else touches the resources. It sits apart
// from the type registration, so that a program calling it links only the
// resources.
int initCoreLibraryResources();
