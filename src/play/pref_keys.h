// PrefKeys: every key the game keeps in the preference store, with its meaning. All are
// integers read with a default of 0; a clock's two keys are named per clock in its scene
// data and are not listed here.
//   int music = prefs.GetInt(std::string(PrefKeys::Music));
#pragma once

#include <string_view>

namespace pt {

struct PrefKeys {
  /// 1 once the first settings panel has stored the sound and vibration defaults.
  static constexpr std::string_view IsFirstTime = "IsFirstTime";
  /// Sound effects: 1 on, anything else off.
  static constexpr std::string_view Music = "Music";
  /// Background music: 1 on, anything else off.
  static constexpr std::string_view Volume = "Volume";
  /// Vibration: 1 on, anything else off.
  static constexpr std::string_view Vibration = "Vibration";
  /// 100 once the privacy-policy overlay has been accepted, 0 before.
  static constexpr std::string_view PolicyOff = "PolicyOff";
  /// Written as 1 each time the policy overlay starts.
  static constexpr std::string_view ConsentSet = "ConsentSet";
  /// Written as 0 when consent gathering reports an error.
  static constexpr std::string_view Consent = "Consent";
  /// 1 once the main menu has started for the first time.
  static constexpr std::string_view IsFirst = "IsFirst";
  /// Written as 1 together with IsFirst.
  static constexpr std::string_view level1 = "level1";
};

}  // namespace pt
