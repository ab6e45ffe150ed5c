// The sanitizer runtime of this toolchain misreads the dynamic TLS blocks of
// the GL driver it loads at times (it takes them for an old C library's
// layout) and its leak checker then crashes at exit, whatever the test did.
// Dynamic TLS is left untracked here; every other leak check stays.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Leaks inside system libraries are theirs to mend and would mask ours: the
// D-Bus library that the window system's library loads keeps 1,032 bytes
// until exit in every run; the X resize-and-rotate library, asked about the
// screens of an X server without that extension, keeps 96. Only system
// libraries belong here, never our code.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libXrandr.so\n";
}
