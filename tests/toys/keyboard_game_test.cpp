/*
 * Tests a toy of six stacked columns in which a press moves one top key to another column. Most
 * tests build a board with MakeKeyboard, drive it through the room's press, release and run calls,
 * and then read the toy's public state and the key transforms. Two things are followed separately:
 * the move, which lasts 0.3 seconds and keeps Tapped set, and the Drag and Camera locks, which
 * last as long as the press. The last test instead loads a scene file and checks the error for an
 * overfull column.
 */
#include "toys/keyboard_game.h"

#include <array>

#include "../input/game_test.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// Local x of each column. The array counts from 0 while Column() counts from 1, so column c sits
// at kColumnX[c - 1].
constexpr float kColumnX[] = {-0.5f, -0.302f, -0.103f, 0.097f, 0.296f, 0.496f};

// A keyboard at the origin, 1.2 x 1.2, its keys stacked as a scene would lay them out.
keyboardGame* MakeKeyboard(World& world, std::array<int, 6> counts) {
  SceneObject* board = world.CreateObject("Keyboard");
  // The board stays off until its columns and notes are filled, and is switched on as the last
  // step.
  board->SetActive(false);
  // The box reaches 0.6 each way from the origin, so presses at x 0 and 0.1 hit it while those at
  // 2 and 4 miss.
  AddBoxCollider2D(*board, {.size = {1.2f, 1.2f}});
  auto* kb = board->AddComponent<keyboardGame>();
  SceneObject* keys = world.CreateObject("Keys", &board->transform());
  for (int c = 0; c < 6; ++c) {
    for (int i = 0; i < counts[static_cast<size_t>(c)]; ++i) {
      SceneObject* k =
          world.CreateObject("Key" + std::to_string(c + 1) + std::to_string(i), &keys->transform());
      // Index 0 is the bottom key, at y -0.247 with order 3. Index 2 gets -0.247 + 0.164 = -0.083
      // and order 5.
      k->transform().SetLocalPosition({kColumnX[c], -0.247f + 0.082f * static_cast<float>(i), 0});
      k->AddComponent<SpriteRenderer>()->sortingOrder = 3 + i;
      kb->Column(c + 1)->emplace_back(k);
    }
  }
  kb->keyNotes = {AudioClip::Make("note1", 0.3f), AudioClip::Make("note2", 0.3f),
                  AudioClip::Make("note3", 0.3f), AudioClip::Make("note4", 0.3f),
                  AudioClip::Make("note5", 0.3f), AudioClip::Make("note6", 0.3f)};
  board->SetActive(true);
  return kb;
}

// Counts only keys held in columns. A press takes its key off the source column at once, so the
// tests call this after the landing.
int KeyCount(keyboardGame& kb) {
  int n = 0;
  for (int c = 1; c <= 6; ++c) n += static_cast<int>(kb.Column(c)->size());
  return n;
}

using KeyboardTest = RoomTest;

TEST_F(KeyboardTest, OneMoveLiftsSlidesAndLandsTheTopKeyInThreeTenthsOfASecond) {
  keyboardGame* kb = MakeKeyboard(world, {2, 2, 2, 2, 2, 2});
  room.Frame();
  room.Press({0, 0});
  ASSERT_TRUE(kb->Tapped);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  // The press picks both columns itself, so the key and the two column numbers are read back
  // rather than assumed.
  SceneObject* key = kb->tempSelected.get();
  ASSERT_NE(key, nullptr);
  const int from = kb->selectNumber, to = kb->shiftNumber;
  EXPECT_NE(from, to);
  EXPECT_EQ(kb->Column(from)->size(), 1u) << "taken off its column at once";
  EXPECT_EQ(room.sounds().Plays("note" + std::to_string(from)).size(), 1u)
      << "the key sounds its colour's note";

  room.Release();  // the finger comes up during the move
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));

  // Each stage takes 0.1 seconds: first up to y 0.574, then across to the target's x, then down.
  room.Run(0.1f);
  EXPECT_NEAR(key->transform().localPosition().y, 0.574f, 1e-4f);
  room.Run(0.1f);
  EXPECT_NEAR(key->transform().localPosition().x, kColumnX[to - 1], 1e-4f);
  EXPECT_TRUE(kb->Tapped);
  room.Run(0.1f);
  EXPECT_FALSE(kb->Tapped);
  // The target already held two keys, so the new one takes index 2 and order 3 + 2 = 5.
  EXPECT_NEAR(key->transform().localPosition().y, -0.247f + 2 * 0.082f, 1e-4f);
  EXPECT_EQ(RoomBuilder::OrderOf(key), 5);
  EXPECT_EQ(kb->Column(to)->back().get(), key);
  EXPECT_EQ(KeyCount(*kb), 12);
}

TEST_F(KeyboardTest, AKeyLandsOnTheTargetsTopKeyOrAtTheBottomOfAnEmptyColumn) {
  // Rows where topY is above -1 overwrite the target's top key. In the second row that key has
  // order 5 where stacking would give 4, so landing at order 6 proves the order follows the top
  // key and not the key count.
  struct Case {
    const char* what;
    std::array<int, 6> counts;
    int target;
    float topY;  // <= -1: leave the stacked layout
    int topOrder;
    float landY;
    int landOrder;
  } cases[] = {
      {"an empty column", {2, 0, 2, 2, 2, 2}, 2, -9, 0, -0.247f, 3},
      {"on a top key of order 5 at -0.165", {2, 2, 2, 2, 2, 2}, 4, -0.165f, 5, -0.083f, 6},
      {"a column of five", {2, 2, 2, 2, 5, 2}, 5, -9, 0, -0.247f + 5 * 0.082f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStatics::ResetAll();
    World w;
    RoomBuilder room(w);
    keyboardGame* kb = MakeKeyboard(w, c.counts);
    room.Frame();
    if (c.topY > -1) {
      SceneObject* top = kb->Column(c.target)->back().get();
      top->transform().SetLocalPosition({kColumnX[c.target - 1], c.topY, 0});
      top->GetComponent<SpriteRenderer>()->sortingOrder = c.topOrder;
    }
    // Sets by hand what a press would choose, so that the target is known. Column 1 has two keys
    // in each row and is never the target.
    kb->Tapped = true;
    kb->selectNumber = 1;
    kb->shiftNumber = c.target;
    kb->ChangeOneOnly();
    SceneObject* key = kb->tempSelected.get();
    room.Run(0.35f);
    EXPECT_FALSE(kb->Tapped);
    EXPECT_NEAR(key->transform().localPosition().x, kColumnX[c.target - 1], 1e-4f);
    EXPECT_NEAR(key->transform().localPosition().y, c.landY, 1e-4f);
    EXPECT_EQ(RoomBuilder::OrderOf(key), c.landOrder);
  }
}

TEST_F(KeyboardTest, ManyRandomMovesKeepEveryColumnWithinSixAndEveryKeyInPlace) {
  // A fixed seed makes the moves repeatable, so a reported move number can be reached again.
  world.random().Seed(7);
  // 29 keys in 36 places leave seven free, all in columns 5 and 6, so the first moves meet full
  // columns and an empty one.
  keyboardGame* kb = MakeKeyboard(world, {6, 6, 6, 6, 5, 0});  // 29 keys
  room.Frame();
  for (int move = 0; move < 300; ++move) {
    room.Press({0.1f, 0});
    room.Release();
    // Slightly longer than the 0.3 second move, so each key has landed before the next press.
    room.Run(0.35f);
    ASSERT_FALSE(kb->Tapped) << "move " << move;
    ASSERT_EQ(KeyCount(*kb), 29);
    for (int c = 1; c <= 6; ++c) {
      auto& col = *kb->Column(c);
      ASSERT_LE(col.size(), 6u) << "column " << c << " after move " << move;
      for (size_t i = 0; i < col.size(); ++i) {
        Vec3 p = col[i]->transform().localPosition();
        ASSERT_NEAR(p.x, kColumnX[c - 1], 1e-4f);
        ASSERT_NEAR(p.y, -0.247f + 0.082f * static_cast<float>(i), 1e-3f);
        // Only a rising order is required, not exactly 3 + i, so that each key draws above the one
        // below it.
        if (i > 0) {
          ASSERT_GT(RoomBuilder::OrderOf(col[i].get()), RoomBuilder::OrderOf(col[i - 1].get()));
        }
      }
    }
  }
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(KeyboardTest, TapsThatMustChangeNothing) {
  // Each row gives one reason for a press to be refused: no key may be chosen and neither lock
  // taken.
  struct Case {
    const char* what;
    std::array<int, 6> counts;
    bool forUI, beside;
  } cases[] = {
      {"ForUI is set", {2, 2, 2, 2, 2, 2}, true, false},
      {"beside the toy", {2, 2, 2, 2, 2, 2}, false, true},
      {"no keys at all", {0, 0, 0, 0, 0, 0}, false, false},
      {"every column full", {6, 6, 6, 6, 6, 6}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStatics::ResetAll();
    World w;
    RoomBuilder room(w);
    keyboardGame* kb = MakeKeyboard(w, c.counts);
    room.Frame();
    GameManager::Instance().ForUI = c.forUI;
    room.Press(c.beside ? Vec2{2, 0} : Vec2{0, 0});
    EXPECT_FALSE(kb->Tapped);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
    room.Release();
    // Longer than a whole move, so a move that started late would show up too.
    room.Run(0.4f);
    EXPECT_FALSE(kb->tempSelected);
  }

  // A tap during a move is ignored.
  keyboardGame* kb = MakeKeyboard(world, {2, 2, 2, 2, 2, 2});
  room.Frame();
  room.Press({0, 0});
  // Letting go here frees the locks, so the check after the second press can only see a lock taken
  // by that press.
  room.Release();
  SceneObject* first = kb->tempSelected.get();
  room.Run(0.1f);
  room.Press({0, 0});
  EXPECT_EQ(kb->tempSelected.get(), first);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "the ignored press takes no lock";
  room.Release();
  room.Run(0.3f);
  EXPECT_EQ(KeyCount(*kb), 12);
}

TEST_F(KeyboardTest, AFingerHeldPastTheLandingStillReleasesBothLocks) {
  keyboardGame* kb = MakeKeyboard(world, {2, 2, 2, 2, 2, 2});
  SceneObject* cup = room.Prop({.name = "Cup", .at = {4, 0}});
  room.Frame();
  room.Press({0, 0});
  // Outlasts the move by 0.2 seconds with the finger still down, which shows that landing does not
  // end the press.
  room.Run(0.5f);
  EXPECT_FALSE(kb->Tapped) << "the key has landed";
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "the press still holds";
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  room.Press({4, 0});
  EXPECT_EQ(DragState::Carried(), cup) << "props can be picked again";
  room.Release();
  room.Run(1);

  // A keyboard switched off (its room hidden) while the press holds lets go of the locks.
  room.Press({0, 0});
  ASSERT_TRUE(PlayLocks::Held(PlayLock::Drag));
  // No release is sent, so switching the object off must itself free both locks.
  kb->sceneObject().SetActive(false);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(GameTest, TheSceneLoaderRefusesAColumnOfMoreThanSixKeys) {
  AssetCache& cache = world.Get<AssetCache>();
  cache.SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  std::vector<std::string> errors;
  auto scene = PrepareScene(
      cache, std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/game/keyboard_seven_keys.json",
      errors);
  EXPECT_FALSE(scene);
  ASSERT_EQ(errors.size(), 1u);
  // Searches within the message, so other text may surround the field name, the limit and the
  // count found.
  EXPECT_NE(errors[0].find("keyboardGame.Redkeys: at most 6 entries, got 7"), std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace pt::testing
