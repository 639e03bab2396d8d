/*
 * Runs the level selection: on start it shows the banner, offers the rating popup and slides the
 * grid, and on a tap it stores the build index and leaves after a short wait. LevelSelected passes
 * the index to the routine through myIndex, with tapped guarding it. The thanks panel is shown by
 * givingReview and hides itself.
 */
#include "shell/selection.h"

#include "platform/rate/rate_prompt.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scroll_view.h"
#include "shell/ad_calls.h"
#include "shell/loading.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(_2Selection) {
  t.Field("GridToMove", &_2Selection::GridToMove);
  t.Field("thanksforrating", &_2Selection::thanksforrating);
  t.Field("myIndex", &_2Selection::myIndex);
  t.Field("tapped", &_2Selection::tapped);
  t.Method("LevelSelected", &_2Selection::LevelSelected);
  t.Method("givingReview", &_2Selection::givingReview);
  t.Method("turnOffReview", &_2Selection::turnOffReview);
}

void _2Selection::OnStart() {
  tapped = false;
  AdCalls::ShowBanner();
  auto& rate = world().Get<RatePrompt>();
  rate.LogCustomEvent();
  rate.ShowIfConditionsMet();

  // Without a grid or its content nothing slides, and the scroll view is not enabled here.
  if (!GridToMove || GridToMove->transform().childCount() == 0) return;
  Ref<SceneObject> holder = GridToMove;
  Transform& content = *GridToMove->transform().GetChild(0);
  // The callbacks run seconds later, when the scene may be gone, so they hold Refs and test them
  // before use.
  Ref<Transform> contentRef(&content);
  auto& tweens = world().Get<Tweens>();
  tweens.LocalMoveX(content, -1225.717f, 3)
      .SetEase(Ease::OutBounce)
      .OnComplete([&tweens, contentRef, holder] {
        if (!contentRef) return;
        tweens.LocalMoveX(*contentRef, 1250.574f, 3).SetEase(Ease::OutBounce).OnComplete([holder] {
          if (!holder) return;
          // Scrolling is enabled only after the second slide, so that a drag and the tween do not
          // both move the content.
          if (auto* scroll = holder->GetComponent<ScrollView>()) scroll->SetEnabled(true);
        });
      });
}

void _2Selection::LevelSelected(int index) {
  // A second tap within the wait would otherwise change myIndex and start another routine.
  if (tapped) return;
  myIndex = index;
  tapped = true;
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
  StartRoutine(waitForSound());
}

Routine _2Selection::waitForSound() {
  co_await WaitSeconds(1);
  world().Get<Tweens>().KillAll();
  Loading::LoadingScene(myIndex);
}

void _2Selection::givingReview() {
  if (thanksforrating) thanksforrating->SetActive(true);
  // The method is found by its name, so a rename must change this string and the PT_REFLECT entry
  // too.
  Invoke("turnOffReview", 2);
}

void _2Selection::turnOffReview() {
  if (thanksforrating) thanksforrating->SetActive(false);
}

}  // namespace pt
