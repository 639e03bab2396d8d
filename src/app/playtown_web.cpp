// playtown in a web page (the `web` preset): the page (page/index.html) loads this program
// with its assets, passes the address's options as arguments ("?no-ads" becomes --no-ads,
// "?scene=Kitchen" --scene Kitchen, "?mute" --mute) and forwards its events to the
// functions below.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/launch_options.h"
#include "platform/web/web_app.h"

namespace {

pt::WebApp* g_app = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pt_web_pointer(int phase, int id, float x, float y) {
  if (g_app) g_app->Pointer(phase, id, x, y);
}

EMSCRIPTEN_KEEPALIVE void pt_web_button(int button, int down) {
  if (g_app) g_app->OtherButton(button, down != 0);
}

EMSCRIPTEN_KEEPALIVE void pt_web_back() {
  if (g_app) g_app->Back();
}

EMSCRIPTEN_KEEPALIVE void pt_web_hidden(int hidden) {
  if (g_app) g_app->SetPaused(pt::WebApp::kHidden, hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void pt_web_portrait(int portrait) {
  if (g_app) g_app->SetPaused(pt::WebApp::kPortrait, portrait != 0);
}

/// The answer stays valid until the next question.
EMSCRIPTEN_KEEPALIVE const char* pt_web_probe(const char* question) {
  static std::string answer;
  answer = g_app ? g_app->Probe(question ? question : "") : "{\"error\":\"not started\"}";
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  pt::LaunchOptions options;
  std::string error;
  if (!pt::ParseLaunchOptions(argc, argv, options, error)) {
    // An address with a mistyped option still plays, with the defaults.
    pt::LogError("the page's options: " + error + "; playing with the defaults");
    options = {};
  }
  // Never destroyed: the page keeps running after main returns.
  g_app = new pt::WebApp(options);
  if (!g_app->Init(error)) {
    pt::LogError(error);
    return 1;
  }
  g_app->Start();
  EM_ASM({
    if (Module.ptStarted) Module.ptStarted();
  });
  return 0;
}
