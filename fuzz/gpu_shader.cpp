// Feeds arbitrary bytes to the vertex-shader translator: it must translate or report, never crash.
#include "platform/gpu/shaderTranslator.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::ShaderTranslation t = platform::translateVertexShader(data, size);
    if (t.ok == t.glsl.empty() || t.ok != t.error.empty())
        std::abort();
    return 0;
}
