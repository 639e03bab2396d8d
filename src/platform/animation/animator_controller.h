// Animator controllers: the states an Animator can be in (each plays one clip), its bool
// parameters and the transitions they drive. Read from assets/anims/*.controller.json
// (format in docs/animation-format.md); the first state is the default one.
//   auto ctrl = cache.Load<AnimatorController>("anims/horse.controller.json", &error);
//   animator->controller = ctrl;
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/asset.h"

namespace pt {

class AssetCache;

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  ///< never null in a controller read from a file
  float speed = 1;                      ///< multiplies the clip's time; 0 or more
};

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
};

struct AnimatorCondition {
  int parameter = 0;  ///< index into the controller's parameters
  bool value = true;  ///< the condition holds while the parameter has this value
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  /// Also wait for the clip's end: a non-looping clip has reached its length, a looping
  /// one has just finished a pass.
  bool atEnd = false;
};

struct AnimatorController : Asset {
  static constexpr AssetKind kKind = AssetKind::AnimatorController;
  AssetKind kind() const override { return kKind; }

  std::vector<AnimatorState> states;  ///< the first is the default state
  std::vector<AnimatorParameter> parameters;
  /// Checked in this order, those from any state first; the first that holds is taken.
  std::vector<AnimatorTransition> transitions;

  /// Index of the state called `name`, else of the first state whose clip is called
  /// `name` (so a clip's name plays its state); -1 when there is none.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

/// Reads a controller file; its clips are loaded through `cache`.
std::shared_ptr<AnimatorController> ReadAnimatorController(const std::filesystem::path& file,
                                                           AssetCache& cache, std::string& error);

}  // namespace pt
