// RatePrompt: the rate-prompt facility. It counts launches and the game's custom events,
// decides by its own settings when a conditional request may show its popup, and always
// shows a forced one. The popup (five big stars, send, not now, never) is drawn by a view:
// by default RatePopup, built from UI objects above the scene. The answer goes to the
// handler the game installs; "never" and "send" end every later conditional showing.
//   auto& rate = world.Get<RatePrompt>();
//   rate.LogCustomEvent();  rate.ShowIfConditionsMet();     // a screen that may ask
//   rate.ForceShow();                                        // the player asked to rate
// Its own keys in the preference store (the game reads none of them):
//   "RatePrompt.Launches"  runs counted so far (one per world)
//   "RatePrompt.Events"    custom events since the popup was last shown
//   "RatePrompt.Done"      1 after "never" or a sent rating: no more conditional showings
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/world.h"

namespace pt {

enum class RateAnswer { NotNow, Never, Send };

/// When a conditional request shows the popup: all of these must hold.
struct RatePromptSettings {
  /// Runs of the game, this one included, before the first showing (2: never on the first).
  int launchesBeforeShow = 2;
  /// Custom events since the last showing (or since the start).
  int eventsBeforeShow = 3;
  /// A sent rating with at least this many stars (1..5) counts as high.
  int starThreshold = 4;
};

/// Draws the popup and reports the answer through `answer(kind, stars)`.
class RatePromptView {
 public:
  virtual ~RatePromptView() = default;
  virtual void Show(World& world, std::function<void(RateAnswer, int)> answer) = 0;
  virtual void Hide(World& world) = 0;
  /// Still on screen (a scene change removes a popup drawn in the scene).
  virtual bool Visible() const = 0;
};

class RatePrompt final : public Service {
 public:
  static constexpr std::string_view kLaunches = "RatePrompt.Launches";
  static constexpr std::string_view kEvents = "RatePrompt.Events";
  static constexpr std::string_view kDone = "RatePrompt.Done";

  /// What the game does with an answer. `high`: a sent rating that reaches the threshold.
  using AnswerHandler = std::function<void(World&, RateAnswer, int stars, bool high)>;
  /// Installs the game's handler (one per process; the game does it from a static
  /// initialiser). Returns true so that it can initialise a static bool.
  static bool SetAnswerHandler(AnswerHandler handler);

  /// Counts this run as one launch.
  explicit RatePrompt(World& world);
  ~RatePrompt() override;

  RatePromptSettings settings;

  /// One custom event (a screen that may ask was reached).
  void LogCustomEvent();
  /// Shows the popup when the settings' conditions hold; true when it did.
  bool ShowIfConditionsMet();
  /// Shows the popup whatever the conditions, also after "never".
  void ForceShow();
  bool ConditionsMet() const;
  /// Makes the conditions hold from now (the simulator's "rate ready").
  void MakeConditionsMet();
  /// The popup's answer: hides it, records it and calls the game's handler. Ignored while
  /// no popup is showing. `stars` is clamped to 1..5 for Send.
  void Answer(RateAnswer answer, int stars = 0);
  bool showing() const { return showing_ && view_->Visible(); }

  /// Replaces the view (tests); the default is RatePopup.
  void SetView(std::unique_ptr<RatePromptView> view);
  /// Called with a line for each event and show request ("custom event", "show forced",
  /// "show if ready: shown", "answer send 5"); the simulator prints them.
  std::function<void(std::string_view)> notice;

 private:
  void Show(const char* why);
  void Notice(const std::string& line);

  World& world_;
  std::unique_ptr<RatePromptView> view_;
  bool showing_ = false;
  bool forceReady_ = false;
};

}  // namespace pt
