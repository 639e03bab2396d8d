// The fuzzing entry points: each reads one input the way the game reads that kind of file
// and checks what must hold for any input. libFuzzer targets (fuzz_main.cpp) call them, and
// a normal test replays the kept corpus (tests/fuzz_corpus/<target>/) through them.
//   std::string broken = pt::fuzz::Run("prefs", bytes, size);   // "" when all held
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pt::fuzz {

/// The targets, by the names used for their binaries ("fuzz_scene") and corpus folders.
const std::vector<std::string>& Targets();

/// Feeds `data` to `target`. A crash, hang or sanitizer report is the fault itself; a
/// broken property (a saved file that does not load back the same) is returned as text.
std::string Run(const std::string& target, const uint8_t* data, size_t size);

}  // namespace pt::fuzz
