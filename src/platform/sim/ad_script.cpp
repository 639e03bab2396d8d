/*
 * Turns the words of one command into settings or calls on the world's scripted ad networks. The
 * constructor installs a listener that sends the networks' own calls to the printer, and the
 * destructor takes it away again. Execute tries its branches in order and leaves at the first that
 * fits both the verb and the number of words, so one verb can have forms of different length. The
 * networks are looked up anew for each command.
 */
#include "platform/sim/ad_script.h"

#include <charconv>
#include <cmath>
#include <set>

#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

// The words accepted wherever a command takes a kind. A misspelt one is refused here with an error
// instead of being handed to the networks. The set is built on the first call and shared after
// that.
const std::set<std::string>& Kinds() {
  static const std::set<std::string> k = {
      "consent.gather", "consent.form",   "primary.init",      "banner.load",   "interstitial.load",
      "rewarded.load",  "app-open.load",  "interstitial.show", "rewarded.show", "app-open.show",
      "secondary.init", "secondary.load", "secondary.show"};
  return k;
}

std::string LiveText(const LiveAds& l) {
  return "live banner=" + std::to_string(l.banners) +
         " interstitial=" + std::to_string(l.interstitials) +
         " rewarded=" + std::to_string(l.rewarded) + " app-open=" + std::to_string(l.appOpen);
}

// The words accepted are those ConsentStatusName gives. `out` is written only on a match, so
// Execute can pass the network's own field and a wrong word leaves it as it was.
bool ParseStatus(const std::string& s, ConsentStatus& out) {
  for (ConsentStatus c :
       {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
        ConsentStatus::Obtained, ConsentStatus::Refused}) {
    if (s == ConsentStatusName(c)) {
      out = c;
      return true;
    }
  }
  return false;
}

}  // namespace

// The listener captures `this`, which is why the class cannot be copied and the destructor must
// clear it. With other networks than the scripted ones nothing is installed, and Execute reports
// that for each command.
AdScript::AdScript(World& world, Printer print) : world_(world), print_(std::move(print)) {
  if (ScriptedAdNetworks* net = networks()) {
    net->listener = [this](const std::string& call, const LiveAds& live) {
      print_("ad", call + " | " + LiveText(live));
    };
  }
}

// Uses Find with a null test, not networks(), so that a world without AdNetworks is no problem
// here.
AdScript::~AdScript() {
  if (auto* ads = world_.Find<AdNetworks>())
    if (ScriptedAdNetworks* net = ads->scripted()) net->listener = nullptr;
}

ScriptedAdNetworks* AdScript::networks() const {
  return world_.Get<AdNetworks>().scripted();
}

// `a` must hold at least the verb.
bool AdScript::Execute(const std::vector<std::string>& a, std::string& error) {
  ScriptedAdNetworks* net = networks();
  if (!net) {
    error = "the ad networks are not the scripted ones";
    return false;
  }
  // Sets `error` itself, so a caller only has to return false on null. The pointer is into `a`.
  auto kindArg = [&](size_t i) -> const std::string* {
    if (a.size() <= i || !Kinds().count(a[i])) {
      error = "expected a kind of ad work (consent.gather, banner.load, interstitial.show, ...)";
      return nullptr;
    }
    return &a[i];
  };
  const std::string& verb = a[0];
  if (verb == "consent" && a.size() >= 3) {
    const std::string& what = a[1];
    // An unknown status word makes this condition false and ends at the error text below the
    // consent branches.
    if (what == "stored" && a.size() == 3 && ParseStatus(a[2], net->consentStored)) return true;
    if (what == "region" && a.size() == 3 && (a[2] == "required" || a[2] == "not-required")) {
      net->consentRegion =
          a[2] == "required" ? ConsentStatus::Required : ConsentStatus::NotRequired;
      return true;
    }
    if (what == "answer" && a.size() == 3 && (a[2] == "accept" || a[2] == "refuse")) {
      net->formAccepts = a[2] == "accept";
      return true;
    }
    // The words from the third on are joined with single blanks: `consent error no network` stores
    // "no network". Only a lone `none` clears the error.
    if (what == "error") {
      if (a.size() == 3 && a[2] == "none") {
        net->gatherError.reset();
      } else {
        std::string text;
        for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
        net->gatherError = text;
      }
      return true;
    }
    error =
        "expected 'consent stored unknown|not-required|required|obtained|refused', 'consent region "
        "required|not-required', 'consent answer accept|refuse' or 'consent error TEXT|none'";
    return false;
  }
  if ((verb == "fail" || verb == "succeed") && a.size() == 3) {
    const std::string* kind = kindArg(1);
    if (!kind) return false;
    net->SetFailing(*kind, verb == "fail", a[2]);
    return true;
  }
  if (verb == "fail-after-start" && (a.size() == 2 || a.size() == 3)) {
    if (a[1] != "secondary.show") {
      error =
          "only a secondary show can fail after it started: 'fail-after-start secondary.show "
          "[PLACEMENT]'";
      return false;
    }
    net->SetFailAfterStart(true, a.size() == 3 ? a[2] : std::string());
    return true;
  }
  if (verb == "reward" && a.size() == 2) {
    if (!net->RequestRewardedFor(a[1])) {
      error = "no ad manager takes rewarded requests here";
      return false;
    }
    return true;
  }
  if ((verb == "fail" || verb == "succeed" || verb == "hold" || verb == "release") &&
      a.size() == 2) {
    const std::string* kind = kindArg(1);
    if (!kind) return false;
    // Failing after the start is a setting apart from SetFailing, so `succeed secondary.show` has
    // to take back both.
    if (verb == "succeed" && *kind == "secondary.show") net->SetFailAfterStart(false);
    if (verb == "fail" || verb == "succeed") net->SetFailing(*kind, verb == "fail");
    if (verb == "hold") net->Hold(*kind);
    if (verb == "release") net->Release(*kind);
    return true;
  }
  if (verb == "delay" && a.size() == 3) {
    const std::string* kind = kindArg(1);
    if (!kind) return false;
    float s = 0;
    auto r = std::from_chars(a[2].data(), a[2].data() + a[2].size(), s);
    // The whole word must be a number: for "2s" parsing stops at the s and the command is refused.
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (r.ec != std::errc() || r.ptr != a[2].data() + a[2].size() || !std::isfinite(s) || s < 0) {
      error = "expected seconds";
      return false;
    }
    net->SetDelay(*kind, s);
    return true;
  }
  if (verb == "secondary" && a.size() == 2 && (a[1] == "supported" || a[1] == "unsupported")) {
    net->secondarySupported = a[1] == "supported";
    return true;
  }
  if (verb == "close" && a.size() <= 2) {
    if (a.size() == 2 && a[1] != "watched" && a[1] != "skipped") {
      error = "expected 'close', 'close watched' or 'close skipped'";
      return false;
    }
    // A plain `close` counts as watched.
    bool skipped = a.size() == 2 && a[1] == "skipped";
    if (!net->Close(skipped ? ScriptedAdNetworks::ShowEnd::Skipped
                            : ScriptedAdNetworks::ShowEnd::Watched)) {
      error = "no full-screen ad is on screen";
      return false;
    }
    return true;
  }
  if (verb == "click" && a.size() == 1) {
    if (!net->Click()) {
      error = "no full-screen ad is on screen";
      return false;
    }
    return true;
  }
  if (verb == "live" && a.size() == 1) {
    print_("ad", LiveText(net->live()) + (net->fullScreenOnScreen() ? " on-screen" : ""));
    return true;
  }
  // A known verb with the wrong number of words, such as `click now`, ends here too.
  error = "unknown ad command '" + verb + "' (see docs/sim-script.md)";
  return false;
}

}  // namespace pt
