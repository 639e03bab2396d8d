// SceneMusic: the background music a scene asks for. The run's sound manager (kept from
// the main menu) plays one music source for every scene; a scene with a SceneMusic puts
// its own loop on that source when it starts, so the kitchen sounds like the kitchen and
// the menus like the menus. The source's volume (the music setting) is left alone, and
// the same clip already playing is not restarted. Sources listed in quietWhile play music
// of their own (the playroom's radio): while one of them plays, the scene's loop is muted,
// so that two tunes never sound at once.
//   {"type": "SceneMusic", "clip": "sounds/music_kitchen.ogg", "quietWhile": ["/Room/Radio"]}
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class AudioSource;

class SceneMusic : public Behaviour {
  PT_COMPONENT(SceneMusic, Behaviour)

  std::shared_ptr<AudioClip> clip;
  std::vector<Ref<AudioSource>> quietWhile;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Mute(bool on);
  bool muted_ = false;  // this scene muted the run's music source
};

}  // namespace pt
