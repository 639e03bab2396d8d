// One libFuzzer target; PLAYTOWN_FUZZ_TARGET names which entry of fuzz_entries.h it runs.
// A broken property aborts, so that libFuzzer keeps the input like a crash.
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string broken = pt::fuzz::Run(PLAYTOWN_FUZZ_TARGET, data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "fuzz_%s: %s\n", PLAYTOWN_FUZZ_TARGET, broken.c_str());
    std::abort();
  }
  return 0;
}
