// Brackets the use of the gRPC library: initialises it and routes its log
// records into flog while the object lives, then shuts it down.
#pragma once

class LibraryInitializer {
public:
    LibraryInitializer();
    ~LibraryInitializer();

    LibraryInitializer(const LibraryInitializer&) = delete;
    LibraryInitializer& operator=(const LibraryInitializer&) = delete;
};
