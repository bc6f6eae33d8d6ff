/*
 * Starts the whole list on enable, leaving missing elements to ABTweenerExt.
 */
#include "tweening/OnEnableTriggerTweeners.h"

namespace Tweening {

void OnEnableTriggerTweeners::OnEnable() {
  if (_trueAFalseB) {
    ABTweenerExt::DoA(_tweeners);
  } else {
    ABTweenerExt::DoB(_tweeners);
  }
}

}  // namespace Tweening
