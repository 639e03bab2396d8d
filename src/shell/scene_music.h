// SceneMusic: the background music a scene asks for. The run's sound manager (kept from
// the main menu) plays one music source for every scene; a scene with a SceneMusic puts
// its own loop on that source when it starts, so the kitchen sounds like the kitchen and
// the menus like the menus. The source's volume (the music setting) is left alone, and
// the same clip already playing is not restarted.
//   {"type": "SceneMusic", "clip": "sounds/music_kitchen.ogg"}
#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace pt {

struct AudioClip;

class SceneMusic : public Behaviour {
  PT_COMPONENT(SceneMusic, Behaviour)

  std::shared_ptr<AudioClip> clip;

 protected:
  void OnStart() override;
};

}  // namespace pt
