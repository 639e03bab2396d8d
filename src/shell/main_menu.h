// _1MainMenu: the main menu's controller (on the main camera's object, where the rating
// answers look for it). It pulses the Play button, opens the privacy popup, the rating
// popup and, on the back key's release, the exit prompt; it keeps the screen awake and
// multi-touch off. Its panels and the Play transition share the UI lock GameManager.ForUI:
// while it is set the guarded buttons and the back key do nothing. Links out of the game
// (the two web pages) go through the grown-ups' gate, and so does the way into the parents'
// corner (PrivacyPopup, from the information button). While a panel is open the
// medium-rectangle ad is hidden, so that it covers none.
//   Play: 1 s later Loading::LoadingScene(1), the level selection through the loading screen.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pt {

class Button;

class _1MainMenu : public Behaviour {
  PT_COMPONENT(_1MainMenu, Behaviour)

  Ref<Button> PlayBtn;
  Ref<SceneObject> PrivacyPopup;
  Ref<Button> PolicyBtn;
  Ref<Button> PolicyOkBtn;
  Ref<Button> RateusBtn;
  Ref<SceneObject> ExitPopup;
  Ref<Button> YesBtn;
  Ref<Button> NoBtn;
  /// The privacy-policy overlay is showing (set by AdsConsent); the back key then does not
  /// open the exit prompt.
  static inline bool isPolicy = false;
  Ref<SceneObject> thanksforrating;

  /// The game's web pages (settings of the menu).
  std::string homePageUrl = "https://playtown.example.org/";
  std::string privacyPolicyUrl = "https://playtown.example.org/privacy";

  void PlayBtnPress();
  void PolicyBtnPress();
  void PolicyOkBtnPress();
  void RateUs();
  void YesBtnPress();
  void NoBtnPress();
  /// Opens the privacy-policy page (behind the grown-ups' gate).
  void VisitWebsite();
  /// Opens the home page (behind the grown-ups' gate).
  void VisitWebsitePolicy();
  void givingReview();
  void turnOffReview();

  static void ResetStatics();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine forLoadingScene();
  void OpenAfterGate(std::string url);
  bool customBannerTucked_ = false;  // the menu hid the medium rectangle for a panel
  bool leaving_ = false;             // Play was pressed: the lock is the transition's
};

}  // namespace pt
