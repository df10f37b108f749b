// One libFuzzer program: LEDGERLIFT_FUZZ_ENTRY names the entry it drives.
#include "fuzzentries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return LEDGERLIFT_FUZZ_ENTRY(data, size);
}
