/*
 * Decides when to ask for a rating and routes the answer. Launch and event counts live in
 * Preferences and are compared with the settings on a conditional request. Both kinds of request
 * end in the private Show, which gives the view a callback into Answer; that closes the view,
 * records the outcome and calls the handler.
 */
#include "platform/rate/rate_prompt.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/prefs/preferences.h"
#include "platform/rate/rate_popup.h"

namespace pt {
namespace {
// A function-local static is built on first use, so a static initialiser in another source file
// can install the handler whatever the initialisation order.
RatePrompt::AnswerHandler& Handler() {
  static RatePrompt::AnswerHandler handler;
  return handler;
}
const char* AnswerName(RateAnswer a) {
  switch (a) {
    case RateAnswer::NotNow:
      return "not now";
    case RateAnswer::Never:
      return "never";
    case RateAnswer::Send:
      return "send";
  }
  return "?";
}
}  // namespace

bool RatePrompt::SetAnswerHandler(AnswerHandler handler) {
  Handler() = std::move(handler);
  return true;
}

RatePrompt::RatePrompt(World& world) : world_(world), view_(std::make_unique<RatePopup>()) {
  auto& prefs = world_.Get<Preferences>();
  // A missing key reads as 0, so the first run stores 1 and stays below the default
  // launchesBeforeShow of 2.
  prefs.SetInt(kLaunches, prefs.GetInt(kLaunches) + 1);
}

RatePrompt::~RatePrompt() = default;

void RatePrompt::SetView(std::unique_ptr<RatePromptView> view) {
  // Null is ignored, since view_ is used elsewhere without a check.
  if (view) view_ = std::move(view);
}

void RatePrompt::Notice(const std::string& line) {
  if (notice) notice(line);
}

void RatePrompt::LogCustomEvent() {
  auto& prefs = world_.Get<Preferences>();
  prefs.SetInt(kEvents, prefs.GetInt(kEvents) + 1);
  Notice("custom event (" + std::to_string(prefs.GetInt(kEvents)) + " since the last showing)");
}

bool RatePrompt::ConditionsMet() const {
  // Tested first, so it overrides a stored kDone as well as the counts; the next Show clears it.
  if (forceReady_) return true;
  auto& prefs = world_.Get<Preferences>();
  if (prefs.GetInt(kDone) == 1) return false;
  return prefs.GetInt(kLaunches) >= settings.launchesBeforeShow &&
         prefs.GetInt(kEvents) >= settings.eventsBeforeShow;
}

void RatePrompt::MakeConditionsMet() {
  forceReady_ = true;
}

bool RatePrompt::ShowIfConditionsMet() {
  bool ready = ConditionsMet() && !showing();
  Notice(std::string("show if ready: ") + (ready ? "shown" : "not shown"));
  if (ready) Show("conditional");
  return ready;
}

void RatePrompt::ForceShow() {
  Notice("show forced");
  Show("forced");
}

void RatePrompt::Show(const char*) {
  world_.Get<Preferences>().SetInt(kEvents, 0);
  forceReady_ = false;
  showing_ = true;
  view_->Show(world_, [this](RateAnswer a, int stars) { Answer(a, stars); });
}

void RatePrompt::Answer(RateAnswer answer, int stars) {
  // A second click on an answer stops here, so the handler runs once per showing.
  if (!showing()) return;
  showing_ = false;
  view_->Hide(world_);
  if (answer == RateAnswer::Send)
    stars = std::clamp(stars, 1, 5);
  else
    stars = 0;
  if (answer != RateAnswer::NotNow) world_.Get<Preferences>().SetInt(kDone, 1);
  bool high = answer == RateAnswer::Send && stars >= settings.starThreshold;
  Notice(std::string("answer ") + AnswerName(answer) +
         (answer == RateAnswer::Send ? " " + std::to_string(stars) : std::string()));
  // Called last, with the popup hidden and the state stored, so the handler may itself request a
  // new showing.
  if (Handler()) Handler()(world_, answer, stars, high);
}

}  // namespace pt
