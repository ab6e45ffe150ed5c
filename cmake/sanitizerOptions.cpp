// The sanitizer runtime of this toolchain misreads the dynamic TLS blocks of
// the GL driver it loads at times (it takes them for an old C library's
// layout) and its leak checker then crashes at exit, whatever the test did.
// Dynamic TLS is left untracked here; every other leak check stays.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
