// libFuzzer target: the save store opening any file as its save.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = fo::fuzz::scratchDir("store-fuzz");
    fo::fuzz::openStoreInput({reinterpret_cast<const char*>(data), size}, dir);
    fo::Log::clear();
    fo::Notices::take();
    return 0;
}
