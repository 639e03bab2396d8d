/*
 * Collects reset functions in a function-local static, built on first use, so registration works
 * during static initialization.
 */
#include "play/game_statics.h"

#include <vector>

namespace pt {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> all;
  return all;
}
}  // namespace

bool GameStatics::Register(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

void GameStatics::ResetAll() {
  for (auto* r : Resets()) r();
}

}  // namespace pt
