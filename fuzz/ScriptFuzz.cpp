// libFuzzer target: the scenario parser on any bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fo::fuzz::parseScriptInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
