// Screen: the size of the drawable area in pixels. Backends set it when the window or the
// device surface changes size; the simulator and tests set it by hand. The camera reads it
// for its aspect and for pixel conversions.
//   world.Get<Screen>().SetSize(1920, 1080);
#pragma once

#include "platform/scene/world.h"

namespace pt {

class Screen : public Service {
 public:
  explicit Screen(World&) {}

  /// Pixels, default 1280 x 720. Never below 1, so aspect and conversions stay finite.
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int w, int h) {
    width_ = w < 1 ? 1 : w;
    height_ = h < 1 ? 1 : h;
  }
  /// Width over height.
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace pt
