// ParentTexts: the one text for parents about ads and data, in its pieces. The consent
// dialog, the first-run overlay and the parents' corner are built from these, so that they
// say the same and only what holds for this game: which ads (for children, none
// personalised, all rated for all ages), which data (the game collects none; what an ad
// network receives), and where the choice is changed. With ads off, the pieces say
// nothing of ads, except in the parents' corner, where they can be allowed.
//   text->text = ParentTexts::Overlay(AdCalls::AdsChosen());
#pragma once

#include <string>

namespace pt {

struct ParentTexts {
  /// Which ads the game shows once they are allowed.
  static std::string Ads();
  /// Which data: with ads off, only what the game does (it collects and sends nothing).
  static std::string Data(bool adsOn);
  /// Where the choice is changed (with ads off, only where the grown-ups' settings are).
  static std::string Change(bool adsOn);

  /// The consent dialog: a header, the body and the question.
  static std::string DialogTitle();
  static std::string DialogBody();
  /// The first-run overlay's body.
  static std::string Overlay(bool adsOn);
  /// The parents' corner's privacy text (it always tells which ads an "allow" would bring).
  static std::string Corner(bool adsOn);
  /// The corner's line on the current choice.
  static std::string CornerState(bool adsOn);
};

}  // namespace pt
