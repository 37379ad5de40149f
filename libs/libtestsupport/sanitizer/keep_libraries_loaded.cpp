// Keeps every shared library the process loads mapped until the process ends.
//
// Mesa's OpenGL driver (llvmpipe, and the LLVM it brings) is loaded with the
// first context and unloaded again with the last one. The leak check runs at
// exit, after that: the driver's globals, which still point to what it
// allocated, are gone from the scan, so those blocks count as leaked, and
// their caller lies in no module that a report or a suppression could name.
// With the library still mapped, its globals are scanned like any other
// library's; a leak in our code or Qt's is reported as always.
//
// Defined in the test program, this dlclose comes before the C library's in
// every lookup, the driver loader's included. Nothing is unloaded; a later
// dlopen of the same library finds it still loaded, as it would while any
// other handle to it is open.
extern "C" __attribute__((visibility("default"))) int dlclose(void* /*handle*/)
{
    return 0;
}
