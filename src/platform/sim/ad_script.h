// The simulator's side of the scripted ad networks: it prints every call the game makes to
// an ad network as an `ad` line with the live ad objects after it, and carries out the
// script's `ad ...` commands (how the networks answer, holding and releasing their work,
// closing the full-screen ad on screen). See docs/sim-script.md.
//   AdScript ads(world, [&](const std::string& kind, const std::string& text) { ... });
//   if (!ads.Execute({"hold", "banner.load"}, error)) ...
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pt {

class World;
class ScriptedAdNetworks;

class AdScript {
 public:
  using Printer = std::function<void(const std::string& kind, const std::string& text)>;
  AdScript(World& world, Printer print);
  ~AdScript();
  AdScript(const AdScript&) = delete;
  AdScript& operator=(const AdScript&) = delete;

  /// One `ad` command, without the word `ad`. False with `error` set when it cannot be done.
  bool Execute(const std::vector<std::string>& args, std::string& error);

 private:
  ScriptedAdNetworks* networks() const;
  World& world_;
  Printer print_;
};

}  // namespace pt
