#pragma once
// libvorbisfile loses a few bytes of its serial-number list when it gives up on some damaged
// chained files, after ov_clear; that is the library's, not the reader's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n";
}
