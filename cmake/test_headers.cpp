// Compiled only for the tests' shared precompiled header (PrecompiledHeaders.cmake).
