/*
 * Builds a panel with a sum in code and runs a stored callback only after the right answer. Ask
 * creates the panel, picks the numbers and wires the buttons; a press goes through Choose or Close
 * to Finish, which gives the UI lock back, removes the panel and then runs the callback. The
 * static instance holds the open gate, so a second Ask can find and replace it.
 */
#include "shell/parental_gate.h"

#include <array>
#include <string>

#include "platform/rate/code_panel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(ParentalGate) {
  t.Field("first", &ParentalGate::first);
  t.Field("second", &ParentalGate::second);
  t.Field("correctIndex", &ParentalGate::correctIndex);
  t.Method("Choose", &ParentalGate::Choose);
  t.Method("Close", &ParentalGate::Close);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&ParentalGate::ResetStatics);
// Outside PT_REFLECT: a reference to the type itself needs the type built first.
[[maybe_unused]] const bool g_static =
    RegisterStatic("ParentalGate.instance", &ParentalGate::instance);
}  // namespace

void ParentalGate::ResetStatics() {
  instance.reset();
}

void ParentalGate::Ask(World& world, std::function<void()> onPassed) {
  bool lockBefore = GameManager::Instance().ForUI;
  // By now the open gate has set ForUI to true itself, so the value just read says nothing about
  // the time before. If the first gate opened with the lock off, its lockBefore_ is false; taking
  // that over lets the second gate end with the lock off too.
  if (instance) {
    // The replaced gate's lock is the one to give back in the end.
    lockBefore = instance->lockBefore_;
    // Marked done before it is destroyed, so a late press on the old gate returns at once from
    // Finish. Its callback is dropped without running.
    instance->done_ = true;
    world.Destroy(&instance->sceneObject());
  }
  SceneObject* root = CodePanel::Root(world, "ParentalGate", 950);
  auto* gate = root->AddComponent<ParentalGate>();
  instance = gate;
  gate->onPassed_ = std::move(onPassed);
  gate->lockBefore_ = lockBefore;
  GameManager::Instance().ForUI = true;

  // Two-digit numbers with a carry: a young child cannot read it off at a glance.
  Random& random = world.random();
  gate->first = 12 + static_cast<int>(random.Index(40));
  gate->second = 19 + static_cast<int>(random.Index(50));
  int sum = gate->first + gate->second;
  gate->correctIndex = static_cast<int>(random.Index(3));
  std::array<int, 3> answers{};
  // The answers lie 10 apart with the sum at correctIndex: for 27 + 35 = 62 and index 1 they are
  // 52, 62 and 72. All three end in the same digit, so adding the units alone does not give the
  // answer away.
  for (int i = 0; i < 3; ++i) answers[static_cast<size_t>(i)] = sum + (i - gate->correctIndex) * 10;

  SceneObject& panel =
      CodePanel::AddBox(*root, "Panel", {0, 0}, {1300, 820}, "#FFF4E0", "sprites/ui/panel.svg")
          ->sceneObject();
  CodePanel::AddText(panel, "Title", {0, 300}, {1200, 90}, "For grown-ups", 64);
  CodePanel::AddText(
      panel, "Question", {0, 170}, {1200, 110},
      "What is " + std::to_string(gate->first) + " + " + std::to_string(gate->second) + "?", 80);
  static constexpr const char* kColors[] = {"#2A9D8F", "#7B5EA7", "#219EBC"};
  for (int i = 0; i < 3; ++i) {
    Button* b = CodePanel::AddButton(panel, "Answer" + std::to_string(i), {-380.0f + 380 * i, -40},
                                     {320, 150}, kColors[i],
                                     std::to_string(answers[static_cast<size_t>(i)]));
    Ref<ParentalGate> ref(gate);
    b->onClick.Subscribe([ref, i] {
      if (ref) ref->Choose(i);
    });
  }
  Button* close = CodePanel::AddButton(panel, "Close", {0, -280}, {360, 120}, "#E76F51", "Cancel");
  Ref<ParentalGate> ref(gate);
  close->onClick.Subscribe([ref] {
    if (ref) ref->Close();
  });
}

void ParentalGate::Choose(int index) {
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
  Finish(index == correctIndex);
}

void ParentalGate::Close() {
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
  Finish(false);
}

void ParentalGate::Finish(bool passed) {
  if (done_) return;
  done_ = true;
  GameManager::Instance().ForUI = lockBefore_;
  // The callback is moved to a local because Destroy takes the gate that owns it. It runs last,
  // when the lock is restored and instance is empty, so it may set the lock or open another gate
  // itself.
  auto next = std::move(onPassed_);
  if (instance.get() == this) instance.reset();
  world().Destroy(&sceneObject());
  if (passed && next) next();
}

}  // namespace pt
