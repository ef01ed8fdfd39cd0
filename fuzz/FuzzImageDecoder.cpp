// The image decoder (segmo-cli decode, the simulators, the batch tool).
#include "FuzzInput.h"
#include "project/CLedImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLedDecodedImage image;
    CLedImageDecoder::decode(fuzzBytes(data, size), image);
    return 0;
}
