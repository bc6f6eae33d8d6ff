/*
 * Runs the list operations through one shared loop, each passing its name for the log and a lambda
 * for the call.
 */
#include "tweening/ABTweenerExt.h"

#include <string>

#include "engine/log/Log.h"

namespace Tweening {
namespace {

template <class Call>
void Each(const ABTweenerExt::List& list, const char* operation, Call call) {
  // Each handle is resolved at its own turn, so a tweener that an earlier call removed is logged
  // and skipped. An exception from a call ends the loop.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (ABTweener* tweener = list[i].Get()) {
      call(*tweener);
    } else {
      engine::Log::Error("ABTweenerExt:: " + std::string(operation) + " on a list whose tweener " +
                         std::to_string(i) + " is missing");
    }
  }
}

}  // namespace

void ABTweenerExt::Stop(const List& list) { Each(list, "Stop", [](ABTweener& t) { t.Stop(); }); }
void ABTweenerExt::ForceA(const List& list) { Each(list, "ForceA", [](ABTweener& t) { t.ForceA(); }); }
void ABTweenerExt::ForceB(const List& list) { Each(list, "ForceB", [](ABTweener& t) { t.ForceB(); }); }
void ABTweenerExt::DoA(const List& list) { Each(list, "DoA", [](ABTweener& t) { t.DoA(); }); }
void ABTweenerExt::DoB(const List& list) { Each(list, "DoB", [](ABTweener& t) { t.DoB(); }); }

}  // namespace Tweening
