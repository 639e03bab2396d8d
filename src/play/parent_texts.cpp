/*
 * Builds the parents' wording about ads and data from three shared pieces, Ads, Data and Change,
 * which the dialog, the overlay and the corner join with blank lines. No state is kept: the adsOn
 * argument alone picks the variant.
 */
#include "play/parent_texts.h"

namespace pt {

std::string ParentTexts::Ads() {
  return "Ads: Playtown is free thanks to ads, shown only if a parent allows them: a banner on "
         "the menus and the loading screen, and now and then a full-screen ad between two "
         "places. Every ad is asked for as one for a child: none is personalised, and all are "
         "rated for all ages.";
}

std::string ParentTexts::Data(bool adsOn) {
  if (!adsOn)
    return "Data: the game collects nothing and sends nothing. What your child does and the "
           "settings stay on this device.";
  return "Data: the game collects nothing. What your child does and the settings stay on this "
         "device. To pick an ad, the ad network receives at most the request, marked as one "
         "for a child, and what any connection shows: the device's internet address, model "
         "and language.";
}

std::string ParentTexts::Change(bool adsOn) {
  if (!adsOn) return "Settings for grown-ups: the i button on the main menu.";
  return "You can turn ads off, or on again, at any time in the parents' corner: the i button "
         "on the main menu.";
}

std::string ParentTexts::DialogTitle() {
  return "For a parent or grown-up";
}

std::string ParentTexts::DialogBody() {
  // The pieces are asked for with true whatever the current choice, since the dialog describes
  // what allowing ads would bring.
  return Ads() + "\n\n" + Data(true) + "\n\n" + Change(true) +
         "\n\nMay Playtown show these ads? Without them the whole game still plays.";
}

std::string ParentTexts::Overlay(bool adsOn) {
  // With ads off the first piece drops out together with its blank line, so the text starts at
  // "Data:".
  return (adsOn ? Ads() + "\n\n" : std::string()) + Data(adsOn) + "\n\n" + Change(adsOn);
}

std::string ParentTexts::Corner(bool adsOn) {
  // Ads() is included even when adsOn is false; only the data piece follows the choice.
  return Ads() + "\n\n" + Data(adsOn);
}

std::string ParentTexts::CornerState(bool adsOn) {
  return adsOn ? "Ads are on." : "Ads are off.";
}

}  // namespace pt
