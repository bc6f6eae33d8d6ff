#pragma once
// Pooled elements written the way the game writes them, and the small scenes
// the pooling tests build around them.

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "pooling/IGenericPoolElement.h"
#include "pooling/PoolingExt.h"

namespace pooltest {

// Shown when handed out; hidden and given back through PoolingExt when done.
// `finished` is what it answers to the auto pooler; the hooks count calls.
class Coin : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(Coin)
 public:
  bool finished = false;
  int commissions = 0;
  int decommissions = 0;
  bool throwOnceOnDecommission = false;  // the next Decommission throws, then behaves
  Coin* unfinishOnDecommission = nullptr; // another coin this one's Decommission marks unfinished
  engine::SceneObject* destroyOnDecommission = nullptr;  // an object this one's Decommission destroys

  bool IsAvailable() const override { return finished; }
  void Commission() override {
    ++commissions;
    sceneObject()->SetActive(true);
  }
  void Decommission() override {
    ++decommissions;
    if (throwOnceOnDecommission) {
      throwOnceOnDecommission = false;
      throw std::runtime_error("boom");
    }
    if (unfinishOnDecommission != nullptr) unfinishOnDecommission->finished = false;
    if (destroyOnDecommission != nullptr) engine::Scene::Current().Destroy(destroyOnDecommission);
    if (!IsCommissioned()) return;
    finished = false;
    sceneObject()->SetActive(false);
    Pooling::PoolingExt::ReturnToPool(*this);
  }
};

// A coin of its own kind that commissions differently: taken as a Coin, its
// own Commission must still be the one that runs.
class LoudCoin : public Coin {
  ENGINE_COMPONENT(LoudCoin)
 public:
  int loudCommissions = 0;
  void Commission() override {
    ++loudCommissions;
    Coin::Commission();
  }
};

// An element of another kind, for the type checks.
class Spark : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(Spark)
 public:
  void Commission() override {}
  void Decommission() override {}
};

// An element that never gives itself back.
class Stubborn : public Pooling::IGenericPoolElement {
  ENGINE_COMPONENT(Stubborn)
 public:
  void Commission() override {}
  void Decommission() override {}
};

// An object carrying a T, active, under `parent` (nullptr: top level).
template <class T = Coin>
engine::SceneObject* Template(const std::string& name, engine::SceneObject* parent = nullptr) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject(name, parent);
  o->AddComponent<T>();
  return o;
}

// An object carrying a pooler of kind P, which registers itself.
template <class P>
P* MakePooler(const std::string& name = "Pools") {
  return engine::Scene::Current().CreateObject(name)->AddComponent<P>();
}

}  // namespace pooltest
