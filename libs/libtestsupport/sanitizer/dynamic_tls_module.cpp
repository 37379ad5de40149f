// A library loaded at run time whose thread-local block each thread gets from
// the C library's allocator on first use (dynamic TLS).
thread_local char threadBlock[40];

extern "C" __attribute__((visibility("default"))) char* touchThreadBlock()
{
    threadBlock[0] = 1;
    return threadBlock;
}
