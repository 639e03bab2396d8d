/*
 * Turns the program's argument list into a filled options struct in one pass from left to right,
 * and plays back the pointer path of a drag given there. Each option is matched by name, and its
 * value, if it takes one, goes through a strict parser that must consume the whole text. The first
 * problem ends the pass with a one-line error, while options handled before it stay stored, so the
 * struct is only meaningful after success. Rules that span several options are checked after the
 * pass, which makes the order on the command line irrelevant to them.
 */
#include "platform/sdl/launch_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/parse_number.h"

namespace pt {
namespace {

// Splits at the first x of either case, so "1280x720" gives 1280 and 720. The numbers are parsed
// straight into w and h before the range test, so both may have changed even when it returns
// false.
bool ParseSize(std::string_view s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w >= 160 && h >= 120 &&
         w <= 16384 && h <= 16384;
}

bool ParseSeconds(std::string_view s, float& out) {
  // std::from_chars for float is not available everywhere; strtof on a copy is enough.
  std::string copy(s);
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  // An empty string needs its own test, because strtof would stop at its end and pass it as 0. The
  // isfinite test is needed because strtof reads "nan", and NaN would slip through both range
  // comparisons.
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > 3600)
    return false;
  out = v;
  return true;
}

// "X0,Y0,X1,Y1" or "X0,Y0,X1,Y1,SECONDS".
bool ParseDrag(std::string_view s, ScriptedDrag& out) {
  // The fifth slot starts with the duration already in `out`, so "0,0,100,50" keeps the default 10
  // seconds and "0,0,100,50,4" replaces it with 4.
  float v[5] = {0, 0, 0, 0, out.seconds};
  int n = 0;
  while (n < 5) {
    size_t comma = s.find(',');
    std::string part(s.substr(0, comma));
    char* end = nullptr;
    float f = std::strtof(part.c_str(), &end);
    // An empty part fails here, so "1,2,3,4," is refused: the trailing comma promises a fifth
    // number.
    if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(f) ||
        std::fabs(f) > 100000)
      return false;
    v[n++] = f;
    if (comma == std::string_view::npos) break;
    s = s.substr(comma + 1);
    if (n == 5) return false;  // more than five numbers
  }
  if (n < 4 || !(v[4] > 0) || v[4] > 3600) return false;
  // `out` is written only from here on, after every check, so a malformed drag leaves it
  // untouched.
  out.on = true;
  out.from = {v[0], v[1]};
  out.to = {v[2], v[3]};
  out.seconds = v[4];
  // The press waits for the room's opening splash to lift.
  out.delay = 1;
  return true;
}

}  // namespace

Vec2 ScriptedDrag::At(float t) const {
  // Written as a negation so that NaN is caught along with zero and negative values; this also
  // keeps the division below from dividing by zero.
  if (!(legSeconds > 0)) return to;
  // A triangle wave: there in one leg, back in the next.
  float legs = std::max(t, 0.0f) / legSeconds;
  // k is the position within a there-and-back cycle, from 0 up to 2. With 2.5 second legs, t = 4
  // gives 1.6 legs, so k = 1.6 and f = 0.4: on the way back, 40% of the distance from `from`.
  float k = legs - 2 * std::floor(legs / 2);
  float f = k <= 1 ? k : 2 - k;
  return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
}

bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
  bool afterGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view value;
    bool inlineValue = false;
    // Accept both "--opt value" and "--opt=value".
    if (size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      // Only the first '=' splits, so a value may itself contain one.
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    // Takes the inline value if there is one, otherwise the next argument, whatever it looks like.
    // The second case advances i, so call this once per option.
    auto needValue = [&](std::string_view& v) {
      if (inlineValue) {
        v = value;
        return true;
      }
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    // A new option without a value must be listed here as well as in the chain below, or
    // "--name=x" would be accepted and its value dropped.
    bool isFlag = a == "--help" || a == "-h" || a == "--fullscreen" || a == "--mute" ||
                  a == "--verbose" || a == "--no-ads";
    if (isFlag && inlineValue) {
      error = std::string(a) + " takes no value";
      return false;
    }
    if (a == "--help" || a == "-h") {
      // Parsing carries on, so a bad option after --help still makes the call fail.
      out.help = true;
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--mute") {
      out.mute = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--no-ads") {
      out.noAds = true;
    } else if (a == "--scene") {
      if (!needValue(v)) return false;
      if (v.empty()) {
        error = "--scene needs a scene name, index or file";
        return false;
      }
      out.scene = v;
    } else if (a == "--window") {
      if (!needValue(v)) return false;
      if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
        error = "--window expects WIDTHxHEIGHT between 160x120 and 16384x16384, got '" +
                std::string(v) + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!needValue(v)) return false;
      if (v.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshotFile = v;
      out.offscreen = true;
    } else if (a == "--after") {
      if (!needValue(v)) return false;
      if (!ParseSeconds(v, out.screenshotAfter)) {
        error = "--after expects seconds between 0 and 3600, got '" + std::string(v) + "'";
        return false;
      }
      afterGiven = true;
    } else if (a == "--frames") {
      if (!needValue(v)) return false;
      if (!ParseInt(v, out.frames) || out.frames < 1) {
        error = "--frames expects a positive whole number, got '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--drag") {
      if (!needValue(v)) return false;
      if (!ParseDrag(v, out.drag)) {
        error =
            "--drag expects X0,Y0,X1,Y1 or X0,Y0,X1,Y1,SECONDS (window points, seconds "
            "above 0 up to 3600), got '" +
            std::string(v) + "'";
        return false;
      }
    } else if (a == "--script") {
      if (!needValue(v)) return false;
      if (v.empty()) {
        error = "--script needs a file name";
        return false;
      }
      out.scriptFile = v;
    } else if (a == "--assets") {
      if (!needValue(v)) return false;
      // An empty value is accepted here, as it equals the default.
      out.assets = v;
    } else {
      // Quotes argv[i] rather than `a`, which has lost any "=value" part by now.
      error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
      return false;
    }
  }
  if (afterGiven && out.screenshotFile.empty()) {
    error = "--after is only meaningful with --screenshot FILE";
    return false;
  }
  // A script sets the moment itself (its waits); --after adds to its end.
  if (!out.scriptFile.empty() && !afterGiven) out.screenshotAfter = 0;
  return true;
}

// The defaults in this text are typed by hand and repeat the initial values in LaunchOptions and
// ScriptedDrag, and the press delay set in ParseDrag; change them together.
std::string LaunchUsage() {
  return "Usage: playtown [options]\n"
         "\n"
         "  --scene NAME         start in this scene: a name or index from the build list,\n"
         "                       or the path of a scene file\n"
         "  --window WxH         window size (default 1280x720)\n"
         "  --fullscreen         start in fullscreen (F11 toggles it while playing)\n"
         "  --mute               play without sound\n"
         "  --no-ads             play without ads (no consent dialog, no test ads)\n"
         "  --screenshot FILE    run offscreen (no display needed), save the frame as a PNG\n"
         "  --after SECONDS      ...taken after this much game time (default 1)\n"
         "  --frames N           quit after N frames and print the processor time they took\n"
         "  --drag X0,Y0,X1,Y1[,SECONDS]\n"
         "                       play a mouse drag from X0,Y0 to X1,Y1 and back (window\n"
         "                       points, 2.5 s each way) for SECONDS (default 10), for\n"
         "                       measurements; pressed 1 s after the start\n"
         "  --script FILE        play a simulator script's input commands (screen, load,\n"
         "                       press, move, release, tap, back, wait, frames) from the\n"
         "                       second frame; with --screenshot the picture is taken at\n"
         "                       its end, --after seconds later (default 0)\n"
         "  --assets DIR         assets folder (default: found beside the program)\n"
         "  --verbose            show every log line here (by default only errors show;\n"
         "                       everything goes to playtown.log beside the preferences)\n"
         "  --help               this text\n"
         "\n"
         "Keys: Escape is the back key, F11 toggles fullscreen.\n"
         "Preferences and the log: ~/.local/share/playtown/ (preferences.json, playtown.log).\n";
}

}  // namespace pt
