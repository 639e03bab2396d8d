/*
 * Follows one shared game record through its life: absent after a reset, made by the first access,
 * changed both through the class and through the registry of named fields, then dropped and made
 * afresh. The steps share one test because each reads what the step before left.
 */
#include <gtest/gtest.h>

#include "play/game_manager.h"
#include "platform/core/reflect.h"
#include "play/game_statics.h"

namespace pt {
namespace {

TEST(GameManager, CreatedOnFirstAccessSharedAfterAndBackToFreshOnReset) {
  GameStatics::ResetAll();
  // Read the raw pointer here, as Instance() would create the record.
  EXPECT_EQ(GameManager::instance, nullptr);
  GameManager& g = GameManager::Instance();
  EXPECT_EQ(GameManager::instance, &g);
  EXPECT_EQ(g.SelectedLevel, 1);
  EXPECT_FALSE(g.ForUI || g.ForMiniGame || g.ForLift || g.Tapped || g.GameOver);

  g.ForUI = true;
  g.SelectedLevel = 3;
  EXPECT_TRUE(GameManager::Instance().ForUI) << "later scenes see the flags left set";

  // The simulator reaches the same record by name.
  const StaticFieldInfo* forUi = registry::FindStatic("GameManager.ForUI");
  ASSERT_NE(forUi, nullptr);
  EXPECT_TRUE(*static_cast<bool*>(forUi->address));
  *static_cast<int*>(registry::FindStatic("GameManager.SelectedLevel")->address) = 5;
  EXPECT_EQ(GameManager::Instance().SelectedLevel, 5);

  GameStatics::ResetAll();
  EXPECT_EQ(GameManager::instance, nullptr);
  EXPECT_FALSE(GameManager::Instance().ForUI);
  EXPECT_EQ(GameManager::Instance().SelectedLevel, 1);
}

}  // namespace
}  // namespace pt
