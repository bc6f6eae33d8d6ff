// Every component kind, cloned: each field its list names is copied (or, for
// a run-time member, starts fresh), and the list names every byte of the
// object, so a field added later cannot be missed by a clone unnoticed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DenseRegistry.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/reactive/Subject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "audio/AudioEvent.h"
#include "audio/music/MusicSettings.h"
#include "engine/audio/AudioClip.h"
#include "utility/lookups/IIdentified.h"
#include "analytics/AnalyticsTracker.h"
#include "analytics/LocalEventLog.h"
#include "analytics/VexaPluginStarter.h"
#include "audio/AudioObject.h"
#include "audio/AudioSync.h"
#include "audio/AudioSyncTarget.h"
#include "audio/GameSoundCues.h"
#include "audio/PlaySound.h"
#include "audio/music/MusicPlayer.h"
#include "audio/music/MusicSceneCues.h"
#include "content/LanguageRow.h"
#include "content/LevelCamera.h"
#include "content/GrowWithTextSize.h"
#include "content/SettingSwitch.h"
#include "content/TextSizeRow.h"
#include "debug/DebugDisabled.h"
#include "debug/DebugEnabled.h"
#include "debug/DebugParent.h"
#include "debug/ForceFailLevelBtn.h"
#include "debug/IncrementLevelProgressBtn.h"
#include "debug/NavTest.h"
#include "debug/RigidbodyDebug.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/FocusRole.h"
#include "engine/input/HoverLabel.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "flow/coins/CashSpawnerController.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "flow/level/FinishButton.h"
#include "flow/level/LevelSpawner.h"
#include "flow/progress/LevelProgressBarSegmented.h"
#include "flow/progress/LevelProgressBarSingle.h"
#include "flow/progress/LevelProgressSource.h"
#include "flow/progress/ProgressBarMultiSegmentUI.h"
#include "flow/progress/ProgressBarSegment.h"
#include "flow/progress/ProgressBarUI.h"
#include "flow/screens/FailScreen.h"
#include "flow/screens/GameScreen.h"
#include "flow/screens/LevelCompleteCelebration.h"
#include "flow/screens/LobbyScreen.h"
#include "flow/screens/PauseTweenersOnState.h"
#include "flow/screens/SplashScreenBlocker.h"
#include "flow/screens/WinScreen.h"
#include "flow/tutorial/IdleHint.h"
#include "flow/tutorial/TutorialUI.h"
#include "indicators/BannerRotation.h"
#include "indicators/Base3DButton.h"
#include "indicators/BigIconBadge.h"
#include "indicators/Ghost3DButton.h"
#include "indicators/TopIcons.h"
#include "indicators/TopIconsRoot.h"
#include "indicators/UnlockBadge.h"
#include "indicators/UnlockBadgeRoot.h"
#include "pooling/AutoPooler.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolingPreWarmPerFrame.h"
#include "pooling/PoolingPreWarmer.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/ExitPoint.h"
#include "spa/FocusStops.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "spa/LevelText.h"
#include "spa/Massagist.h"
#include "spa/PatienceHold.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "spa/VisitorsQueue.h"
#include "tweening/ABAlphaSpriteTweener.h"
#include "tweening/ABAnchoredMover.h"
#include "tweening/ABCanvasFader.h"
#include "tweening/ABColorTweener.h"
#include "tweening/ABCurveRotatorZ.h"
#include "tweening/ABLocalMover.h"
#include "tweening/ABMover.h"
#include "tweening/ABOffsetTweener.h"
#include "tweening/ABRectTrmSizeTweener.h"
#include "tweening/ABScaler.h"
#include "tweening/OnEnableTriggerTweeners.h"
#include "tweening/Rotator.h"
#include "tweening/TweenWhileTweening.h"
#include "ui/DisabledStateBtn.h"
#include "ui/PressFeedback.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsPanel.h"
#include "ui/StarButton.h"
#include "utility/lookups/SceneComponentLookup.h"
#include "utility/lookups/SceneComponentToObjectLookup.h"
#include "utility/persistence/DataAssetLookup.h"

namespace {

// What the lookups are instantiated with here.
class Identified : public engine::Component, public Utility::Lookups::IIdentified {
  // Declared under tests, which the source scan skips, so this kind needs no entry of its own in
  // the list below.
  ENGINE_COMPONENT(Identified)
 public:
  std::string id;
  const std::string& Id() const override { return id; }
  std::int32_t ResourceId() const override { return -1; }
  void SetResourceId(std::int32_t) override {}
};

// Every concrete component kind of the game and the engine. A kind missing
// here fails EveryKindInTheSourcesIsListed.
#define SPA_COMPONENT_KINDS(X) \
  X(Analytics::AnalyticsTracker) \
  X(Analytics::LocalEventLog) \
  X(VexaPluginStarter) \
  X(Audio::AudioObject) \
  X(Audio::AudioSync) \
  X(Audio::AudioSyncTarget) \
  X(Audio::GameSoundCues) \
  X(Audio::PlaySound) \
  X(Audio::Music::MusicPlayer) \
  X(Audio::Music::MusicSceneCues) \
  X(Content::LanguageRow) \
  X(Content::LevelCamera) \
  X(Content::SettingSwitch) \
  X(Content::GrowWithTextSize) \
  X(Content::TextSizeRow) \
  X(Utility::DebugScripts::DebugDisabled) \
  X(Utility::DebugScripts::DebugEnabled) \
  X(Utility::DebugScripts::DebugParent) \
  X(Utility::ForceFailLevelBtn) \
  X(Utility::IncrementLevelProgressBtn) \
  X(Debug::NavTest) \
  X(Utility::DebugScripts::RigidbodyDebug) \
  X(engine::Animator) \
  X(engine::AudioListener) \
  X(engine::AudioSource) \
  X(engine::BoxCollider) \
  X(engine::FocusRole) \
  X(engine::HoverLabel) \
  X(engine::NavFloor) \
  X(engine::NavObstacle) \
  X(engine::NavigationAgent) \
  X(engine::NavigationSurface) \
  X(engine::Rigidbody) \
  X(engine::Camera) \
  X(engine::MeshRenderer) \
  X(engine::SpriteRenderer) \
  X(engine::TweenAnimation) \
  X(engine::UIButton) \
  X(engine::UIGroup) \
  X(engine::UIImage) \
  X(engine::UIRect) \
  X(engine::UIText) \
  X(Flow::CashSpawnerController) \
  X(FX::CoinFX::FlightCoin) \
  X(FX::CoinFX::FlightCoinFX) \
  X(UI::SoftCurrencyPanel) \
  X(Flow::FinishButton) \
  X(Levels::LevelSpawner) \
  X(UI::Progress::LevelProgressBarSegmented) \
  X(UI::Progress::LevelProgressBarSingle) \
  X(Flow::LevelProgressSource) \
  X(UI::ProgressBarMultiSegmentUI) \
  X(UI::ProgressBarSegment) \
  X(UI::ProgressBar::ProgressBarUI) \
  X(UI::Screens::FailScreen) \
  X(UI::Screens::GameScreen) \
  X(Flow::LevelCompleteCelebration) \
  X(UI::Screens::LobbyScreen) \
  X(UI::Utility::PauseTweenersOnState) \
  X(UI::SplashScreenBlocker) \
  X(UI::Screens::WinScreen) \
  X(Flow::IdleHint) \
  X(Flow::TutorialUI) \
  X(Indicators::BannerRotation) \
  X(Indicators::Base3DButton) \
  X(Indicators::BigIconBadge) \
  X(Indicators::Ghost3DButton) \
  X(Indicators::TopIcons) \
  X(Indicators::TopIconsRoot) \
  X(Indicators::UnlockBadge) \
  X(Indicators::UnlockBadgeRoot) \
  X(Pooling::AutoPooler) \
  X(Pooling::GenericPooler) \
  X(Pooling::PoolingPreWarmPerFrame) \
  X(Pooling::PoolingPreWarmer) \
  X(Spa::BasicMassageTable) \
  X(Spa::BasicVisitor) \
  X(Spa::BasicWaitingSeat) \
  X(Spa::ExitPoint) \
  X(Spa::FocusStops) \
  X(Spa::LevelManager) \
  X(Spa::LevelRoot) \
  X(Spa::LevelText) \
  X(Spa::Massagist) \
  X(Spa::PatienceHold) \
  X(Spa::Seats) \
  X(Spa::Selection) \
  X(Spa::Tables) \
  X(Spa::VisitorsQueue) \
  X(Tweening::ABAlphaSpriteTweener) \
  X(Tweening::ABAnchoredMover) \
  X(Tweening::ABCanvasFader) \
  X(Tweening::ABColorTweener) \
  X(Tweening::ABCurveRotatorZ) \
  X(Tweening::ABLocalMover) \
  X(Tweening::ABMover) \
  X(Tweening::ABOffsetTweener) \
  X(Tweening::ABRectTrmSizeTweener) \
  X(Tweening::ABScaler) \
  X(Tweening::OnEnableTriggerTweeners) \
  X(Tweening::Rotator) \
  X(Tweening::TweeningActions::TweenWhileTweening) \
  X(UI::Buttons::DisabledStateBtn) \
  X(UI::Buttons::PressFeedback) \
  X(UI::RateUs::RateUsScreen) \
  X(UI::SettingsPanel) \
  X(UI::RateUs::StarButton) \
  X(Utility::Lookups::SceneComponentLookup<Identified>) \
  X(Utility::Lookups::SceneComponentToObjectLookup<Identified>) \
  X(Persistence::Data::DataAssetLookup)

// These traits match the exact template only, not a class derived from it. They pick the branches
// of the if constexpr chains in IsFreshValue, SameValue and Perturber::Change.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
// The type held inside a FreshOnCopy wrapper. It is void for anything else, so it is read only
// after kIsFreshOnCopy has been checked.
template <class T>
struct FreshInner {
  using type = void;
};
template <class T, auto... F>
struct FreshInner<engine::FreshOnCopy<T, F...>> {
  using type = T;
};

// True when a const T accepts VisitFields with a Collector. Perturber relies on the same answer
// although it visits with itself, so a field list has to be a template that takes either visitor.
template <class T>
concept HasFields = requires(const T& t, struct Collector& c) { t.VisitFields(c); };
// Asks for default-made keys and values because that is how Change adds an entry. A set has no
// mapped_type and does not match.
template <class T>
concept Map = requires(T& m) {
  typename T::key_type;
  typename T::mapped_type;
  m.emplace(typename T::key_type{}, typename T::mapped_type{});
};

// Members that are fresh in a clone by their own type, not by FreshOnCopy.
template <class T>
constexpr bool kFreshByItself = std::is_same_v<T, engine::ReleaseList> || std::is_same_v<T, engine::RegistrySlot> ||
                                std::is_same_v<T, engine::Tween> || std::is_same_v<T, engine::RoutineHandle>;

// Gives void for a type that is not an array, and kFreshByItself<void> is false, so such types
// drop out of the last part of IsRunTime.
template <class T>
struct ArrayOf {
  using type = void;
};
template <class T, std::size_t N>
struct ArrayOf<std::array<T, N>> {
  using type = T;
};
// A member a clone starts afresh: a wrapped one, one fresh by its own type,
// or an array of those.
template <class T>
constexpr bool IsRunTime = engine::kIsFreshOnCopy<T> || kFreshByItself<T> || kFreshByItself<typename ArrayOf<T>::type>;

// Whether a run-time value is what a clone starts from.
template <class T>
bool IsFreshValue(const T& v) {
  // An array is fresh when all its elements are; an empty one counts as fresh.
  if constexpr (IsArray<T>::value) {
    for (const auto& e : v)
      if (!IsFreshValue(e)) return false;
    return true;
  } else if constexpr (std::is_same_v<T, engine::ReleaseList>) return v.Count() == 0;
  else if constexpr (std::is_same_v<T, engine::RegistrySlot>) return v.index == engine::RegistrySlot::kNone;
  else if constexpr (std::is_same_v<T, engine::Tween>) return !v.IsActive();
  else if constexpr (std::is_same_v<T, engine::RoutineHandle>) return !v.IsRunning();
  else if constexpr (engine::kIsFreshOnCopy<T>) {
    using In = typename FreshInner<T>::type;
    // The order of the tests below matters, since a type can meet several. A std::string has both
    // == and empty(), for example, and goes to the wrapper's IsFresh(), not to the emptiness test.
    const In& in = v.Value();
    // An owning pointer first: the fresh value made to compare with would
    // delete a type this file need not see.
    if constexpr (IsUniquePtr<In>::value) return in == nullptr;
    else if constexpr (std::equality_comparable<In>) return v.IsFresh();
    else if constexpr (requires { in.SubscriberCount(); }) return in.SubscriberCount() == 0;
    else if constexpr (requires { in.empty(); }) return in.empty();
    else if constexpr (kFreshByItself<In>) return IsFreshValue(in);
    else if constexpr (IsArray<In>::value) {
      // The elements go back through IsFreshValue, so they must be run-time types themselves; an
      // array of plain values without == would stop at the static_assert below.
      for (const auto& e : in)
        if (!IsFreshValue(e)) return false;
      return true;
    } else {
      // No way to tell (a scratch structure): the wrapper's own tests hold it.
      return true;
    }
  } else {
    // The condition depends on T, so it fails only when this branch is instantiated, that is, when
    // a type outside IsRunTime reaches it.
    static_assert(sizeof(T) == 0, "not a run-time member");
  }
}

// Equality of a copied field, where == is missing or means something else.
template <class T>
bool SameValue(const T& a, const T& b) {
  // Handles are equal when they lead to the same object. That holds for a clone only because
  // Perturber points them outside the cloned tree; a handle into the tree would be remapped and
  // differ. Two callables cannot be compared, so for them it is enough that both are set or both
  // are empty.
  if constexpr (IsHandle<T>::value) return a.Get() == b.Get();
  else if constexpr (requires { typename T::result_type; a.target_type(); }) return bool(a) == bool(b);
  else if constexpr (std::equality_comparable<T>) return a == b;
  else static_assert(sizeof(T) == 0, "a copied field needs == (or a field list of its own)");
}

// One field of one object, as the list names it.
struct Entry {
  // Layout: a value with a list of its own, as a whole (its leaves follow).
  enum class Kind { Copied, Fresh, Identity, Layout };
  // Fields of a nested value carry the names of the values around them, joined by dots.
  std::string name;
  Kind kind;
  // Counted from the start of the whole component, for nested fields too, so the checks can add it
  // straight to the component's address.
  std::size_t offset;
  std::size_t size;
  std::size_t align;
  // Set for Copied entries, as freshOk is for Fresh ones; Layout and Identity have neither. Look
  // at kind before calling one, because an empty std::function throws.
  std::function<bool(const void* original, const void* clone)> copiedOk;
  std::function<bool(const void* clone)> freshOk;
};

// The visitor that turns a field list into entries. Set base to the visited object before the
// visit, as FieldsOf does, or the offsets mean nothing.
struct Collector {
  const unsigned char* base = nullptr;
  std::string prefix;
  std::vector<Entry> entries;

  template <class T>
  void operator()(const char* name, const T& field) {
    // A FreshOnCopy wrapper is kept out of this branch even if it offers a list, because a clone
    // resets it as a whole and its inside must not be checked as copied.
    if constexpr (HasFields<T> && !engine::kIsFreshOnCopy<T>) {
      // A value with a list of its own (a pool, a link): its fields count.
      entries.push_back({prefix + name, Entry::Kind::Layout, Offset(field), sizeof(T), alignof(T), {}, {}});
      // The prefix is extended for the nested visit and then put back. A field a that holds b
      // yields "a" as Layout, then "a.b" as a leaf, and the next field starts again without the
      // "a." part.
      std::string outer = prefix;
      prefix += std::string(name) + ".";
      field.VisitFields(*this);
      prefix = outer;
    } else {
      Entry e{prefix + name, Entry::Kind::Copied, Offset(field), sizeof(T), alignof(T), {}, {}};
      if constexpr (IsRunTime<T>) {
        e.kind = Entry::Kind::Fresh;
        // The lambda captures nothing. T is fixed here, where the field's type is still known, so
        // the entry can later read the field through a plain void pointer.
        e.freshOk = [](const void* c) { return IsFreshValue(*static_cast<const T*>(c)); };
      } else {
        e.copiedOk = [](const void* o, const void* c) {
          return SameValue(*static_cast<const T*>(o), *static_cast<const T*>(c));
        };
      }
      entries.push_back(std::move(e));
    }
  }
  template <class T>
  void Identity(const char* name, const T& field) {
    // Named so that its bytes count as listed, but neither compared nor expected to be fresh.
    // CloneOne checks identity through Token() instead.
    entries.push_back({prefix + name, Entry::Kind::Identity, Offset(field), sizeof(T), alignof(T), {}, {}});
  }
  template <class T>
  std::size_t Offset(const T& field) const {
    // Works only for a field stored inside the object at base; one reached through a pointer or
    // reference would give a meaningless distance.
    return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&field) - base);
  }
};

template <class T>
std::vector<Entry> FieldsOf(const T& object) {
  Collector c;
  c.base = reinterpret_cast<const unsigned char*>(&object);
  object.VisitFields(c);
  // The move is written out because entries is a member of a local, which return would otherwise
  // copy.
  return std::move(c.entries);
}

// Gives every copied field (and every run-time one it knows how) a value
// other than its default, so a clone that leaves one out shows it.
struct Perturber {
  engine::SceneObject* targets = nullptr;  // holds what changed handles point at
  // One target for each concrete type, so several handles to the same type share it and the scene
  // gets no more objects than needed.
  std::map<std::type_index, engine::Object*> made;
  std::vector<std::string> unchanged;  // fields it found no way to change
  std::string prefix;
  // Changed pointers get this address to be compared, not read through. The alignment makes it a
  // well-formed value for pointers to ordinary types.
  alignas(16) unsigned char scratch[64] = {};

  template <class X>
  X* Target() {
    if constexpr (std::is_same_v<X, engine::SceneObject>) {
      return targets;
    } else if constexpr (std::is_abstract_v<X>) {
      return Make<typename ConcreteOf<X>::type>();
    } else {
      return Make<X>();
    }
  }
  template <class Made>
  Made* Make() {
    // A reference into the map, so filling the slot also remembers the target for the next handle.
    // The key is the concrete type, which makes the cast back from Object valid. The new object is
    // a child of the inactive holder and so stays inactive itself.
    engine::Object*& slot = made[std::type_index(typeid(Made))];
    if (slot == nullptr) slot = engine::Scene::Current().CreateObject("target", targets)->template AddComponent<Made>();
    return static_cast<Made*>(slot);
  }
  template <class X>
  struct ConcreteOf;

  // Changes v in a way SameValue will notice and returns false if it knows none. The order of the
  // branches matters: bool is also integral, and true + 3 converts back to true, so it must be
  // flipped before the integral branch sees it. An enum goes from 0 to 1 and from anything else to
  // 0; an int of 4 becomes 7; a float of 0.25 becomes 0.75.
  template <class T>
  bool Change(T& v) {
    if constexpr (std::is_same_v<T, bool>) v = !v;
    else if constexpr (std::is_enum_v<T>) v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) == 0 ? 1 : 0);
    else if constexpr (std::is_integral_v<T>) v = static_cast<T>(v + 3);
    else if constexpr (std::is_floating_point_v<T>) v = v + T(0.5);
    else if constexpr (std::is_pointer_v<T>) v = reinterpret_cast<T>(scratch);
    else if constexpr (std::is_same_v<T, std::string>) v += "~changed";
    else if constexpr (IsHandle<T>::value) v = Target<std::remove_pointer_t<decltype(v.Get())>>();
    else if constexpr (IsVector<T>::value) v.emplace_back();
    else if constexpr (IsArray<T>::value) {
      // One element that cannot be changed makes the whole array count as unchanged, since a clone
      // that left out just that element would go unnoticed.
      for (auto& e : v)
        if (!Change(e)) return false;
    } else if constexpr (IsSharedPtr<T>::value) {
      // Only compared, never followed: a pointer that owns nothing will do.
      v = T(std::shared_ptr<void>(), reinterpret_cast<typename T::element_type*>(scratch));
    } else if constexpr (requires { typename T::result_type; v.target_type(); }) {
      // Being set is all that SameValue can see of a callable, so any body will do; it takes any
      // arguments and returns a default result.
      v = [](auto&&...) { return typename T::result_type(); };
    } else if constexpr (Map<T>) v.emplace(typename T::key_type{}, typename T::mapped_type{});
    else if constexpr (requires { v.SubscriberCount(); }) {
      // One subscriber that does nothing makes the count 1, where the clone has to show 0. The
      // subscription is kept, so it still stands when the two are compared.
      keep.push_back(std::make_unique<engine::Subscription>(v.Subscribe([](auto&&...) {})));
    } else if constexpr (requires { v += 1.0f; }) v += 1.0f;  // glm vectors
    else if constexpr (requires { v[0][0] += 1.0f; }) v[0][0] += 1.0f;  // glm matrices
    else if constexpr (HasFields<T>) {
      // Reached for array elements that have a list of their own; operator() deals with such
      // values itself when they are direct fields. Inner fields that cannot be changed are
      // recorded during the walk, so this counts as a success.
      Walk(v);
    } else return false;
    return true;
  }

  template <class T>
  void operator()(const char* name, const T& field) {
    // Field lists hand out const references. Writing through them is allowed here because
    // CloneOne's original is not a const object.
    T& v = const_cast<T&>(field);
    bool changed = true;
    if constexpr (HasFields<T> && !engine::kIsFreshOnCopy<T>) {
      std::string outer = prefix;
      prefix += std::string(name) + ".";
      v.VisitFields(*this);
      prefix = outer;
      // The inner fields have already reported for themselves, so the value as a whole adds
      // nothing to unchanged.
      return;
    } else if constexpr (IsRunTime<T>) {
      // Staged where that is harmless, so the clone's fresh value means
      // something. Pointers and containers are left alone: the original's
      // destructor follows them.
      if constexpr (engine::kIsFreshOnCopy<T>) {
        using In = typename FreshInner<T>::type;
        // Numbers, enums, strings, handles, subjects and vectors that can be added to are staged.
        // Anything else keeps its starting value, and that is not reported: changed stays true for
        // run-time members whatever happens here, so their freshness check may be comparing a
        // value that was never altered.
        if constexpr (std::is_arithmetic_v<In> || std::is_enum_v<In> || std::is_same_v<In, std::string> ||
                      IsHandle<In>::value || requires(In& in) { in.SubscriberCount(); } ||
                      requires(In& in) { in += 1.0f; })
          Change(v.Value());
      }
    } else {
      changed = Change(v);
    }
    if (!changed) unchanged.push_back(prefix + name);
  }
  // Left alone, because the clone's token is later compared with the original's and has to be the
  // real one.
  template <class T>
  void Identity(const char*, const T&) {}
  template <class T>
  void Walk(T& v) {
    v.VisitFields(*this);
  }

  // Holds the subscriptions made by Change until the perturber goes, which in CloneOne is after
  // the clone has been compared.
  std::vector<std::unique_ptr<engine::Subscription>> keep;
};

// Defined after the class so that the kinds can be named one by one below. An abstract type with
// no entry stops the build here, with a message saying what to add.
template <class X>
struct Perturber::ConcreteOf {
  static_assert(sizeof(X) == 0, "name a concrete kind for handles of this abstract type");
};
// The type named must be a component that AddComponent can make, and must derive from the abstract
// one, because Target returns it as a pointer to that base.
template <>
struct Perturber::ConcreteOf<Spa::BasicPlace> {
  using type = Spa::BasicWaitingSeat;
};
template <>
struct Perturber::ConcreteOf<Pooling::IGenericPoolElement> {
  using type = FX::CoinFX::FlightCoin;
};
template <>
struct Perturber::ConcreteOf<Analytics::EventSenderAnalytics> {
  using type = Analytics::LocalEventLog;
};
template <>
struct Perturber::ConcreteOf<Tweening::ABTweener> {
  using type = Tweening::ABScaler;
};
// The same concrete kind as for ABTweener, so handles to either base end up at one shared target.
template <>
struct Perturber::ConcreteOf<Tweening::Tweener> {
  using type = Tweening::ABScaler;
};
template <>
struct Perturber::ConcreteOf<Spa::BasePlaceManager> {
  using type = Spa::Seats;
};

// Bytes of a T that its constructor writes: built over two different fills,
// a byte that comes out the same in both was written.
template <class T>
std::vector<bool> WrittenBytes() {
  alignas(T) unsigned char a[sizeof(T)];
  alignas(T) unsigned char b[sizeof(T)];
  // The two fills are bitwise opposites, so an untouched byte differs between the buffers. A bool
  // set to false reads 0 in both and counts as written. Bytes that hold something different in
  // each object, such as an address of its own, count as unwritten, and the search for holes in
  // Unlisted is what covers those.
  std::memset(a, 0xA5, sizeof a);
  std::memset(b, 0x5A, sizeof b);
  T* ta = new (a) T;
  T* tb = new (b) T;
  std::vector<bool> written(sizeof(T));
  // Compared while both objects are alive, since a destructor may change the bytes. The
  // destructors are then called by hand because the objects were built in plain buffers.
  for (std::size_t i = 0; i < sizeof(T); ++i) written[i] = a[i] == b[i];
  ta->~T();
  tb->~T();
  return written;
}

// A pointer into a loaded image: how a table pointer of a polymorphic base
// looks (a member pointing at static data would too, but no member starts
// out so).
bool PointsIntoAnImage(const unsigned char* word) {
  void* value = nullptr;
  // Copied out instead of read through a cast, so the bytes need not really be a pointer object.
  std::memcpy(&value, word, sizeof value);
  Dl_info info{};
  return value != nullptr && dladdr(value, &info) != 0;
}

// The ranges of T its list leaves out, other than table pointers and the
// padding the layout needs: each is a member the list does not name. Two
// ways to find one: its constructor wrote it (even a bool tucked into
// padding), or it leaves a hole wider than alignment explains (even one the
// constructor leaves unset).
template <class T>
std::string Unlisted(const T& sample, const std::vector<bool>& written) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&sample);
  struct Piece {
    std::size_t offset, size, align;
  };
  // Two views of the layout are kept: pieces, with sizes and alignments, for finding holes, and
  // covered, byte by byte, for finding written bytes that no field claims.
  std::vector<Piece> pieces;
  std::vector<bool> covered(sizeof(T), false);
  for (const Entry& e : FieldsOf(sample)) {
    pieces.push_back({e.offset, e.size, e.align});
    if (e.kind == Entry::Kind::Layout) continue;  // its leaves say which of its bytes are named
    for (std::size_t i = e.offset; i < e.offset + e.size && i < sizeof(T); ++i) covered[i] = true;
  }
  // Goes word by word, because a table pointer sits at an aligned offset. A word qualifies only if
  // no field names any of it and the constructor wrote all of it. A class with several polymorphic
  // bases can have more than one, so the loop does not stop at the first.
  for (std::size_t i = 0; i + sizeof(void*) <= sizeof(T); i += sizeof(void*)) {
    bool free = true;
    for (std::size_t k = i; k < i + sizeof(void*); ++k) free = free && !covered[k] && written[k];
    if (free && PointsIntoAnImage(bytes + i)) {
      pieces.push_back({i, sizeof(void*), alignof(void*)});
      for (std::size_t k = i; k < i + sizeof(void*); ++k) covered[k] = true;
    }
  }
  std::ostringstream out;
  // Joins neighbouring bytes into one range with an open end: a lone unnamed bool at byte 12 is
  // reported as [12, 13).
  for (std::size_t i = 0; i < sizeof(T);) {
    if (covered[i] || !written[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < sizeof(T) && written[j] && !covered[j]) ++j;
    out << " [" << i << ", " << j << ") written";
    i = j;
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.offset < b.offset; });
  // Rounds up to the next multiple of align: for 12 and 8, (12 + 7) / 8 * 8 gives 16, and a value
  // that is already a multiple stays as it is.
  auto alignUp = [](std::size_t at, std::size_t align) { return (at + align - 1) / align * align; };
  std::size_t end = 0;  // past everything placed so far
  for (const Piece& p : pieces) {
    // A gap is plain padding when rounding up lands exactly on the next piece. With end at 12 and
    // an 8-aligned piece, an offset of 16 is fine, while 24 leaves room for another member and is
    // reported as [12, 24).
    if (p.offset > end && alignUp(end, p.align) != p.offset) out << " [" << end << ", " << p.offset << ") a hole";
    // The larger of the two is kept because the leaves of a nested value lie inside its Layout
    // piece and must not pull the end back.
    end = std::max(end, p.offset + p.size);
  }
  // The same test for the tail: with an end of 20 and an alignment of 8, a size of 24 is padding
  // but 32 is a hole.
  if (alignUp(end, alignof(T)) < sizeof(T)) out << " [" << end << ", " << sizeof(T) << ") a hole at the end";
  return out.str();
}

// A pointer to an inherited member has the base class in its type, so this is true only when T
// declares VisitFields itself. A kind that merely inherits its base's list would otherwise pass as
// listed while its own fields went unchecked.
template <class T>
constexpr bool kOwnList = std::is_same_v<decltype(&T::template VisitFields<Collector>), void (T::*)(Collector&) const>;

// Members whose type alone would let them be copied, but which record an
// object's run (what it heard, holds or is doing): each must start fresh in a
// clone, so turning one back into a plain member fails here.
const std::map<std::string, std::set<std::string>>& MustStartFresh() {
  // Keys must be spelled exactly as in SPA_COMPONENT_KINDS, because CloneOne looks them up by that
  // text. A misspelt key would quietly match nothing there, so EveryKindInTheSourcesIsListed
  // checks the keys as well.
  static const std::map<std::string, std::set<std::string>> members{
      {"Analytics::AnalyticsTracker",
       {"_currentProgress", "_levelStartTime", "_levelMetaData", "_progressHeard", "_winPending", "_loadSeen",
        "_countedAhead", "_paused", "_unfocused", "_awayTotal", "_awaySince"}},
      {"Analytics::LocalEventLog", {"_path"}},
      {"UI::Screens::GameScreen", {"_isActive"}},
      {"UI::Screens::LobbyScreen", {"_isActive", "_startGameRequested"}},
      {"UI::Screens::FailScreen", {"_isActive"}},
      {"UI::Screens::WinScreen", {"_isActive"}},
      {"UI::SplashScreenBlocker", {"_delayTimer", "_delayBeforeHiding"}},
      {"UI::SettingsPanel", {"_isActive", "_isTweening"}},
      {"UI::RateUs::RateUsScreen", {"_lastSelectedIndex", "_transitionToMainMenu", "_takesInput"}},
      {"UI::Progress::LevelProgressBarSingle", {"_followsManager"}},
      {"Pooling::AutoPooler", {"_timer"}},
      {"Spa::BasicVisitor", {"place", "lastPlace", "reward", "topIcons", "interactable", "_animator"}},
      {"Spa::Selection", {"Visitor", "Table"}},
      {"Spa::BasicWaitingSeat", {"visitor"}},
      {"Spa::BasicMassageTable", {"visitor", "bigIcon"}},
      {"Tweening::ABAlphaSpriteTweener", {"_atRest"}},
      {"Tweening::ABCurveRotatorZ", {"_atRest"}},
      {"Tweening::ABScaler", {"_idleLeg", "_legTarget"}},
  };
  return members;
}

// An empty failures list means the kind passed.
struct KindResult {
  std::string name;
  std::vector<std::string> failures;
};

// Builds one component with altered fields, clones it and checks the clone against the field list.
// Problems are gathered as text instead of asserted, so one run shows everything wrong with a
// kind.
template <class T>
KindResult CloneOne(const char* name) {
  KindResult r{name, {}};
  // Decided at compile time, so the code below is not instantiated for a kind without its own
  // list.
  if constexpr (!kOwnList<T>) {
    r.failures.push_back("has no field list of its own (VisitFields)");
    return r;
  } else {
    engine::Scene& scene = engine::Scene::Current();
    engine::SceneObject* root = scene.CreateObject(std::string("original ") + name);
    // Inactive before the component is added, so its hooks do not run and cannot act on the
    // altered values.
    root->SetActive(false);
    Perturber perturb;
    // An object outside root, and it has to be: Clone remaps handles that point inside the cloned
    // tree, and every changed handle would then look as if it had not been copied.
    perturb.targets = scene.CreateObject("targets");
    perturb.targets->SetActive(false);
    T* original = root->AddComponent<T>();
    original->VisitFields(perturb);
    for (const std::string& f : perturb.unchanged) r.failures.push_back(f + ": no way to change it for the check");

    // The last argument keeps the copy inactive, so no hook alters its fields before they are
    // compared.
    engine::SceneObject* copy = scene.Clone(*root, nullptr, false);
    T* clone = nullptr;
    for (std::size_t i = 0; i < copy->ComponentCount(); ++i) {
      engine::Component* c = copy->GetComponentAt(i);
      // The exact type is compared because the object may hold other components besides T, and a
      // match makes the static_cast valid.
      if (typeid(*c) == typeid(T)) clone = static_cast<T*>(c);
    }
    if (clone == nullptr) {
      r.failures.push_back("the clone has no component of this kind");
      return r;
    }
    const std::vector<Entry> a = FieldsOf(*original);
    if (auto fresh = MustStartFresh().find(name); fresh != MustStartFresh().end()) {
      for (const std::string& member : fresh->second) {
        auto entry = std::find_if(a.begin(), a.end(), [&](const Entry& e) { return e.name == member; });
        // A renamed or removed member is reported here; otherwise its entry in MustStartFresh
        // would go on guarding nothing.
        if (entry == a.end()) r.failures.push_back(member + " is not in the field list");
        else if (entry->kind != Entry::Kind::Fresh) r.failures.push_back(member + " is copied, but records the run");
      }
    }
    const std::vector<Entry> b = FieldsOf(*clone);
    // Both lists come from the same VisitFields, so entries with the same index describe the same
    // field. Layout and Identity entries match neither test and pass through.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const auto* o = reinterpret_cast<const unsigned char*>(original) + a[i].offset;
      const auto* c = reinterpret_cast<const unsigned char*>(clone) + b[i].offset;
      if (a[i].kind == Entry::Kind::Copied && !a[i].copiedOk(o, c)) r.failures.push_back(a[i].name + " is not copied");
      if (a[i].kind == Entry::Kind::Fresh && !b[i].freshOk(c)) r.failures.push_back(a[i].name + " is not fresh in the clone");
    }
    // The clone needs a token of its own that points back at it. With a shared or stale one,
    // handles to the clone would lead to the original.
    if (clone->Token() == original->Token() || clone->Token()->target != clone)
      r.failures.push_back("the clone shares its original's identity");
    // The written bytes come from two new objects built outside the scene; the original supplies
    // the field offsets and the words examined as table pointers.
    const std::string unlisted = Unlisted(*original, WrittenBytes<T>());
    if (!unlisted.empty()) r.failures.push_back("bytes" + unlisted + " are not in the field list");
    return r;
  }
}

struct Kind {
  // The same text is the failure label, the key into MustStartFresh and, once shortened, the name
  // matched against the sources.
  const char* spelled;  // as written in the source, namespaces included
  KindResult (*clone)();
};

// Makes the table entry from the type and its spelling. The lambda captures nothing, which is what
// lets it convert to the plain function pointer in Kind.
#define SPA_KIND_ENTRY(T) Kind{#T, [] { return CloneOne<T>(#T); }},
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{SPA_COMPONENT_KINDS(SPA_KIND_ENTRY)};
  return kinds;
}

// "Spa::Seats" -> "Seats", "Lookups::SceneComponentLookup<Identified>" -> "SceneComponentLookup".
std::string ShortName(std::string spelled) {
  // The template arguments go first, so a "::" inside them cannot be taken for the last one.
  // Without a '<', find gives npos and substr keeps the whole name.
  spelled = spelled.substr(0, spelled.find('<'));
  const std::size_t colon = spelled.rfind("::");
  return colon == std::string::npos ? spelled : spelled.substr(colon + 2);
}

}  // namespace

TEST(CloneEveryKind, EveryKindInTheSourcesIsListed) {
  std::set<std::string> listed;
  for (const Kind& k : Kinds()) listed.insert(ShortName(k.spelled));
  // The macro must come first on its line, after spaces at most, with a single plain name inside.
  // Its own #define and mentions in comments therefore do not count as kinds.
  const std::regex declared(R"(^\s*ENGINE_COMPONENT\((\w+)\))");
  const std::filesystem::path top(SPA_TEST_SOURCE_DIR);
  std::set<std::string> found;
  for (auto it = std::filesystem::recursive_directory_iterator(top); it != std::filesystem::recursive_directory_iterator();
       ++it) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string rel = std::filesystem::relative(entry.path(), top).generic_string();
    // Leaves out build trees of any suffix, hidden entries and the top-level test, bench and fuzz
    // folders, whose helper components are not kinds of the game.
    if (rel.rfind("build", 0) == 0 || rel == "tests" || rel == "bench" || rel == "fuzz" || rel.rfind(".", 0) == 0) {
      // Skipping a directory is not enough, as the iterator would still go into it; this call is
      // valid only while the entry is a directory.
      if (entry.is_directory()) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    // The plain text search comes first so that the much slower regex runs on few lines.
    while (std::getline(in, line))
      if (line.find("ENGINE_COMPONENT(") != std::string::npos && std::regex_search(line, m, declared)) found.insert(m[1]);
  }
  // With a wrong source folder nothing would be found and the next loop would pass without
  // checking anything.
  EXPECT_GT(found.size(), 100u);
  // Checked in both directions, by short name. Kinds that share a short name in different
  // namespaces count as one here.
  for (const std::string& name : found) EXPECT_TRUE(listed.count(name)) << name << " is a component kind the clone test does not list";
  for (const std::string& name : listed) EXPECT_TRUE(found.count(name)) << name << " is listed but no longer declared";
  for (const auto& entry : MustStartFresh()) {
    const std::string& kind = entry.first;  // named: clang 14 lambdas take no structured bindings
    EXPECT_TRUE(std::any_of(Kinds().begin(), Kinds().end(), [&](const Kind& k) { return kind == k.spelled; }))
        << kind << " has members that must start fresh but is not a listed kind";
  }
}

TEST(CloneEveryKind, ACloneCopiesEveryListedFieldStartsRunTimeOnesFreshAndTheListNamesEveryByte) {
  for (const Kind& k : Kinds()) {
    const KindResult r = k.clone();
    // ADD_FAILURE does not end the test, so the remaining kinds are still checked after one fails.
    for (const std::string& f : r.failures) ADD_FAILURE() << r.name << ": " << f;
  }
}
