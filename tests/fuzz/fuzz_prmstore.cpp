// libFuzzer target: the parameter-file parser on arbitrary text. What it
// accepts must write and read back unchanged; sanitizers catch the rest.
#include "zem/prmstore.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    zemsim::PrmSet set;
    std::string error;
    if (!zemsim::PrmStore::parse(text, set, &error)) {
        if (error.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    zemsim::PrmSet again;
    if (!zemsim::PrmStore::parse(zemsim::PrmStore::format(set, 123456), again, &error) || !(again == set))
        __builtin_trap();
    return 0;
}
