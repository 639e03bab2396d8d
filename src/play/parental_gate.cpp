/*
 * Asks for a three-digit number spelled in words and runs a callback once it is typed correctly,
 * or at once while grownUpHere is set. Ask builds the panel, whose buttons lead to Type, Delete
 * and Close; the gate then ends through Finish or is replaced by a later Ask. The miss count and
 * the lock time are static, so they carry over from one gate to the next, and cancelling does not
 * clear them.
 */
#include "play/parental_gate.h"

#include <cmath>
#include <string>

#include "platform/rate/code_panel.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(ParentalGate) {
  t.Field("digits", &ParentalGate::digits);
  t.Field("typed", &ParentalGate::typed);
  t.Field("locked", &ParentalGate::locked);
  t.Static("misses", &ParentalGate::misses);
  t.Static("grownUpHere", &ParentalGate::grownUpHere);
  t.Method("Type", &ParentalGate::Type);
  t.Method("Delete", &ParentalGate::Delete);
  t.Method("Close", &ParentalGate::Close);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&ParentalGate::ResetStatics);
// Outside PT_REFLECT: a reference to the type itself needs the type built first.
[[maybe_unused]] const bool g_static =
    RegisterStatic("ParentalGate.instance", &ParentalGate::instance);

constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};

void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
}

std::string LockText(double seconds) {
  // Rounds up, so 29.2 s left reads "30 s" and the last fraction of a second still reads "1 s",
  // not "0 s".
  return "Too many wrong answers.\nPlease try again in " +
         std::to_string(static_cast<int>(std::ceil(seconds))) + " s.";
}
}  // namespace

void ParentalGate::ResetStatics() {
  instance.reset();
  misses = 0;
  lockedUntil = 0;
  grownUpHere = false;
}

std::string ParentalGate::InWords(const std::string& d) {
  std::string out;
  for (char c : d) {
    // Anything but a digit is skipped, which also keeps the index into kWords within 0 to 9.
    if (c < '0' || c > '9') continue;
    if (!out.empty()) out += ", ";
    out += kWords[c - '0'];
  }
  return out;
}

double ParentalGate::LockSecondsLeft(World& world) {
  double left = lockedUntil - world.time().unscaledTime;
  return left > 0 ? left : 0;
}

void ParentalGate::Ask(World& world, std::function<void()> onPassed) {
  // This comes before the lock check, so an open parents' corner passes even while the gate is
  // locked.
  if (grownUpHere) {
    if (onPassed) onPassed();
    return;
  }
  bool lockBefore = GameManager::Instance().ForUI;
  if (instance) {
    // The replaced gate's lock is the one to give back in the end.
    lockBefore = instance->lockBefore_;
    // Marks the old gate as finished, so a late press on it cannot run Finish and give back the UI
    // lock under the new gate. Its callback is dropped without being called.
    instance->done_ = true;
    world.Destroy(&instance->sceneObject());
  }
  SceneObject* root = CodePanel::Root(world, "ParentalGate", 950);
  auto* gate = root->AddComponent<ParentalGate>();
  instance = gate;
  gate->onPassed_ = std::move(onPassed);
  gate->lockBefore_ = lockBefore;
  GameManager::Instance().ForUI = true;
  // The button handlers capture this Ref instead of the bare pointer and test it first, because
  // the gate may be destroyed before a handler runs.
  Ref<ParentalGate> ref(gate);

  SceneObject& panel =
      CodePanel::AddBox(*root, "Panel", {0, 30}, {1400, 860}, "#FFF4E0", "sprites/ui/panel.svg")
          ->sceneObject();
  CodePanel::AddText(panel, "Title", {-330, 330}, {620, 90}, "For grown-ups", 64);
  double left = LockSecondsLeft(world);
  if (left > 0) {
    // A gate opened during the lock gets only the note and a close button. It has no number, and
    // its callback never runs, since Close finishes it as not passed.
    gate->locked = true;
    gate->note_ = CodePanel::AddText(panel, "Note", {0, 60}, {1400, 260}, LockText(left), 56);
    CodePanel::AddButton(panel, "Close", {0, -280}, {360, 120}, "#E76F51", "Close")
        ->onClick.Subscribe([ref] {
          if (ref) ref->Close();
        });
    return;
  }

  gate->question_ = CodePanel::AddText(panel, "Question", {-330, 170}, {620, 200}, "", 48);
  gate->answer_ = CodePanel::AddText(panel, "Answer", {-330, -20}, {600, 130}, "", 96, "#219EBC");
  gate->note_ = CodePanel::AddText(panel, "Note", {-330, -150}, {620, 80}, "", 40, "#D64550");
  CodePanel::AddButton(panel, "Close", {-330, -310}, {360, 120}, "#E76F51", "Cancel")
      ->onClick.Subscribe([ref] {
        if (ref) ref->Close();
      });
  // The number pad: 1 2 3 / 4 5 6 / 7 8 9 / delete 0, as on a phone.
  for (int k = 0; k <= 9; ++k) {
    // Keys 1 to 9 fill rows 0 to 2 from the left, and 0 sits in the middle of row 3. Key 5 gives
    // row 1, column 1 and so the position (355, 90); key 0 gives (355, -270).
    int row = k == 0 ? 3 : (k - 1) / 3;
    int column = k == 0 ? 1 : (k - 1) % 3;
    Vec2 at{170.0f + 185.0f * static_cast<float>(column),
            270.0f - 180.0f * static_cast<float>(row)};
    CodePanel::AddButton(panel, "Key" + std::to_string(k), at, {165, 160}, "#219EBC",
                         std::to_string(k))
        ->onClick.Subscribe([ref, k] {
          if (ref) ref->Type(k);
        });
  }
  CodePanel::AddButton(panel, "Delete", {170, 270 - 180 * 3}, {165, 160}, "#7B5EA7", "Del")
      ->onClick.Subscribe([ref] {
        if (ref) ref->Delete();
      });
  gate->NewNumber();
}

void ParentalGate::NewNumber() {
  Random& random = world().random();
  std::string d;
  // Each digit is drawn on its own, so leading zeros and repeats can occur. The number is kept as
  // text, so "007" must be typed with both zeros.
  for (int i = 0; i < 3; ++i) d += static_cast<char>('0' + random.Index(10));
  digits = d;
  typed.clear();
  if (question_) question_->text = "Please type the number\n" + InWords(digits);
  ShowTyped();
}

void ParentalGate::ShowTyped() {
  if (!answer_) return;
  std::string shown;
  for (size_t i = 0; i < 3; ++i) {
    if (i) shown += ' ';
    // Places not yet typed show as underscores: after a single 7 the line reads "7 _ _".
    shown += i < typed.size() ? typed[i] : '_';
  }
  answer_->text = shown;
}

void ParentalGate::Type(int digit) {
  // The length check keeps typed at three digits at most, so the comparison below sees a complete
  // answer.
  if (done_ || locked || digit < 0 || digit > 9 || typed.size() >= 3) return;
  Click();
  typed += static_cast<char>('0' + digit);
  ShowTyped();
  if (typed.size() < 3) return;
  if (typed == digits) {
    misses = 0;
    Finish(true);
    return;
  }
  // Counts first, then compares: with a limit of 3, two misses ask again and the third locks. The
  // count goes back to 0 with the lock, so three new misses are needed for the next one.
  if (++misses >= kMissesBeforeLock) {
    misses = 0;
    lockedUntil = world().time().unscaledTime + kLockSeconds;
    Finish(false);
    return;
  }
  if (note_) note_->text = "Not quite. Here is a new number.";
  NewNumber();
}

void ParentalGate::Delete() {
  if (done_ || locked || typed.empty()) return;
  Click();
  typed.pop_back();
  ShowTyped();
}

void ParentalGate::Close() {
  Click();
  Finish(false);
}

void ParentalGate::OnFrame() {
  // Only a locked gate has a countdown to refresh. When the time is up this panel merely changes
  // its note; the number pad comes with the next Ask.
  if (!locked || done_ || !note_) return;
  double left = LockSecondsLeft(world());
  note_->text = left > 0 ? LockText(left) : "You can try again now.";
}

void ParentalGate::Finish(bool passed) {
  // The gate ends once; a second press before the object is gone does nothing.
  if (done_) return;
  done_ = true;
  GameManager::Instance().ForUI = lockBefore_;
  // The callback is moved out before the gate is destroyed and called last, when the UI lock is
  // restored and instance is empty. It may therefore open another gate without that one taking
  // this gate for an open one.
  auto next = std::move(onPassed_);
  if (instance.get() == this) instance.reset();
  world().Destroy(&sceneObject());
  if (passed && next) next();
}

}  // namespace pt
