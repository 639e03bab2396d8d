/*
 * Builds the rating popup as a tree of UI objects and turns button presses into one callback. Show
 * lays out the panel and gives each button a listener holding its own copy of the answer function.
 * No button closes the popup itself; that happens through Hide.
 */
#include "platform/rate/rate_popup.h"

#include <memory>

#include "platform/rate/code_panel.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace pt {
namespace {
constexpr Color kStarOn{1, 1, 1, 1};
constexpr Color kStarOff{0.5f, 0.5f, 0.55f, 0.7f};
}  // namespace

void RatePopup::Show(World& world, std::function<void(RateAnswer, int)> answer) {
  // Any popup from an earlier call goes first, since root_ is about to be overwritten and is the
  // handle Hide destroys through.
  Hide(world);
  SceneObject* root = CodePanel::Root(world, kName, 900);
  root_ = root;
  Image* panel =
      CodePanel::AddBox(*root, "Panel", {0, 0}, {1200, 760}, "#FFF4E0", "sprites/ui/panel.svg");
  SceneObject& p = panel->sceneObject();
  // A picture beside the words, as on every screen a child sees.
  CodePanel::AddBox(p, "Picture", {-430, 250}, {230, 169}, "#FFFFFF", "sprites/ui/prompt_stars.svg")
      ->raycastTarget = false;
  CodePanel::AddText(p, "Question", {110, 250}, {840, 140}, "Do you enjoy Playtown? Rate us!", 60);

  // Shared between the buttons' listeners; lives as long as they do.
  auto stars = std::make_shared<int>(0);
  std::vector<Ref<Image>> starImages;
  Button* send = CodePanel::AddButton(p, "Send", {-380, -250}, {320, 130}, "#90BE6D", "Send");
  send->interactable = false;
  Ref<Button> sendRef(send);
  // Centres run from -440 to 440 in steps of 220, so stars 190 wide sit 30 units apart.
  for (int i = 0; i < 5; ++i) {
    Button* star =
        CodePanel::AddButton(p, "Star" + std::to_string(i + 1), {-440.0f + 220.0f * i, 40},
                             {190, 190}, "#F9C74F", {}, "sprites/ui/star.svg");
    starImages.emplace_back(star->sceneObject().GetComponent<Image>());
    starImages.back()->color = kStarOff;
  }
  // A second loop, because each listener copies starImages and needs all five entries in it.
  for (int i = 0; i < 5; ++i) {
    Button* star = starImages[static_cast<size_t>(i)]->sceneObject().GetComponent<Button>();
    star->onClick.Subscribe([stars, starImages, sendRef, i] {
      *stars = i + 1;
      // Pressing the third star (i = 2) lights indexes 0 to 2 and greys 3 and 4, so a lower choice
      // also undoes a higher one.
      for (size_t k = 0; k < starImages.size(); ++k)
        if (starImages[k]) starImages[k]->color = static_cast<int>(k) <= i ? kStarOn : kStarOff;
      if (sendRef) sendRef->interactable = true;
    });
  }
  send->onClick.Subscribe([answer, stars] { answer(RateAnswer::Send, *stars); });
  CodePanel::AddButton(p, "NotNow", {0, -250}, {320, 130}, "#8ECAE6", "Not now")
      ->onClick.Subscribe([answer] { answer(RateAnswer::NotNow, 0); });
  CodePanel::AddButton(p, "Never", {380, -250}, {320, 130}, "#E76F51", "Never")
      ->onClick.Subscribe([answer] { answer(RateAnswer::Never, 0); });
}

void RatePopup::Hide(World& world) {
  if (root_) world.Destroy(root_.get());
  root_.reset();
}

}  // namespace pt
