#pragma once
// Base of everything a handle can point at: scene objects and components.
//
// Every object owns a small shared life token. Handles (Handle.h) keep the
// token, never the object, so a handle to a destroyed object reads as empty
// instead of dangling.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;

// Shared between an object and every handle to it. `target` is cleared the
// moment the object is marked destroyed (not when its memory goes away at the
// end of the frame), so "destroyed" and "empty" are the same question.
struct LifeToken {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // The name shown in logs and used by scripts; a component answers with its
  // scene object's name.
  virtual std::string_view GetName() const = 0;

  // False from the moment Destroy() was called on this object or its scene
  // object, even though the memory lives until the end of the frame. Read
  // from the object itself (pools ask it on every hand-out).
  bool IsAlive() const { return alive_; }

  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  // A copy (a clone) is another object with an identity of its own, so the
  // classes above can keep defaulted copy constructors.
  Object(const Object&) : Object() {}

  // Called by the scene when the object is marked destroyed.
  void MarkDead() {
    token_->target = nullptr;
    alive_ = false;
  }

  // Every data member, for readers that go over all of them: the identity is
  // neither copied nor a fresh default, a copy has its own.
  template <class V>
  void VisitFields(V& v) const {
    v.Identity("token_", token_);
    v.Identity("alive_", alive_);
  }

 private:
  std::shared_ptr<LifeToken> token_;
  bool alive_ = true;  // whether token_->target is this, kept beside it
};

}  // namespace engine
