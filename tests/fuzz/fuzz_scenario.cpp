// libFuzzer target: the scenario parser on arbitrary text. It either yields
// a configuration or names its problem; sanitizers catch the rest.
#include "zem/scenario.h"

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > zemsim::ScenarioLoader::kMaxFileBytes) // refused before parsing
        return 0;
    zemsim::SimConfig cfg = zemsim::ScenarioLoader::defaults();
    std::string error;
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    if (!zemsim::ScenarioLoader::loadText(text, "fuzz.json", cfg, &error)) {
        if (error.rfind("scenario fuzz.json: ", 0) != 0 || error.size() <= 20)
            __builtin_trap(); // a refusal always names the file and the problem
    } else if (!std::isfinite(cfg.prm.adm[3])) {
        __builtin_trap();
    }
    return 0;
}
