// Built into every program under the address checker: its defaults, which ASAN_OPTIONS and LSAN_OPTIONS still
// override.
//
// intercept_tls_get_addr=0: the checker's runtime (that of GCC 12, which the sanitize build uses) watches
// __tls_get_addr to learn where the C library puts a library's thread-local block, and for a block that lies 16 bytes
// past a 4 kB boundary it takes the 16 bytes before it for the bounds of the block, as an old C library left them
// there. The C library of today allocates such a block with malloc, so those bytes are the checker's own chunk header,
// and the leak check at the end scans a range that is no memory at all: its tracer dies of SIGSEGV and the program ends
// with status 1, for a run that did nothing wrong. Where a block falls depends on every allocation before it (paths,
// the locale, the file read), so the same run passes in one folder and fails in another. Without the interception the
// blocks are ordinary heap chunks, found through the thread's list of them as any other pointer is, so the leak check
// loses nothing.
extern "C" [[gnu::visibility("default"), gnu::used]] const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
