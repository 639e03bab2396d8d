#include "platform/sdl/scene_drawer.h"

namespace pt {

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), textures_(renderer, assets), texts_(renderer, assets) {}

void SceneDrawer::Build(World& /*world*/, Viewport viewport, double now) {
  viewport_ = viewport;
  geometry_.Clear();
  textures_.SetNow(now);
  texts_.SetNow(now);
  if (now - lastCollect_ > 5.0) {
    textures_.Collect(now);
    texts_.Collect(now);
    lastCollect_ = now;
  }
}

void SceneDrawer::Draw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Color bg = ToSdlColor(background_);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_Rect r{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_RenderFillRect(renderer_, &r);
  SDL_RenderSetClipRect(renderer_, &r);
  geometry_.Draw(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SceneDrawer::Changed() {
  uint64_t h = geometry_.Hash() ^ (static_cast<uint64_t>(viewport_.x) << 48) ^
               (static_cast<uint64_t>(viewport_.w) << 32) ^
               (static_cast<uint64_t>(viewport_.y) << 16) ^ static_cast<uint64_t>(viewport_.h);
  bool texturesChanged = textures_.TakeChanged();
  bool textsChanged = texts_.TakeChanged();
  bool changed = !drawnOnce_ || h != drawnHash_ || texturesChanged || textsChanged;
  drawnHash_ = h;
  drawnOnce_ = true;
  return changed;
}

}  // namespace pt
