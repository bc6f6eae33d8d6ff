#include "utility/MaterialBlockLookup.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/world/World.h"

namespace Utility::RenderUtils {
namespace {

struct Tracked {
  // Held, so the key (the token's address) cannot be reused while the entry
  // lives, and read to tell whether the renderer still lives.
  std::shared_ptr<engine::LifeToken> token;
  engine::MaterialPropertyBlock block;  // every property ever set through this class
  bool queued = false;                  // listed in `queue`
};

struct State {
  std::unordered_map<const engine::LifeToken*, Tracked> lookup;
  std::vector<const engine::LifeToken*> queue;  // changed since the last application, first change first
  std::uint64_t destroysSeen = 0;               // Scene::DestroyCount() at the last look for dead entries
  bool started = false;
};

State& S() { return engine::World::Current().Get<State>(); }

engine::Renderer* Alive(const Tracked& t) {
  // Only renderers are tracked, so a living target is one.
  return static_cast<engine::Renderer*>(t.token->target);
}

Tracked* Track(engine::Renderer* renderer) {
  if (renderer == nullptr) {
    engine::Log::Error("MaterialBlockLookup:: No renderer to set a property on");
    return nullptr;
  }
  if (!renderer->IsAlive()) return nullptr;
  State& s = S();
  const std::shared_ptr<engine::LifeToken>& token = renderer->Token();
  Tracked& t = s.lookup[token.get()];
  if (!t.token) t.token = token;
  if (!t.queued) {
    t.queued = true;
    s.queue.push_back(token.get());
  }
  return &t;
}

void Apply() {
  State& s = S();
  if (!s.queue.empty()) {
    for (const engine::LifeToken* key : s.queue) {
      auto it = s.lookup.find(key);
      if (it == s.lookup.end()) continue;
      it->second.queued = false;
      if (engine::Renderer* renderer = Alive(it->second)) {
        renderer->SetPropertyBlock(it->second.block);
      } else {
        s.lookup.erase(it);
      }
    }
    s.queue.clear();
  }
  // Renderers destroyed without a change queued since: looked for only after
  // something was destroyed, so a quiet frame costs one comparison.
  const std::uint64_t destroys = engine::Scene::Current().DestroyCount();
  if (destroys != s.destroysSeen) {
    s.destroysSeen = destroys;
    std::erase_if(s.lookup, [](const auto& entry) { return Alive(entry.second) == nullptr; });
  }
}

engine::MicroRoutine ApplyEachFrame() {
  for (;;) {
    Apply();
    co_await engine::NextPhase{};
  }
}

}  // namespace

void MaterialBlockLookup::Init() {
  State& s = S();
  if (s.started) return;
  s.started = true;
  s.destroysSeen = engine::Scene::Current().DestroyCount();
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, ApplyEachFrame());
}

void MaterialBlockLookup::SetFloat(engine::Renderer* renderer, std::int32_t shaderConst, float value) {
  if (Tracked* t = Track(renderer)) t->block.SetFloat(shaderConst, value);
}

void MaterialBlockLookup::SetColor(engine::Renderer* renderer, std::int32_t shaderConst, const glm::vec4& color) {
  if (Tracked* t = Track(renderer)) t->block.SetColor(shaderConst, color);
}

void MaterialBlockLookup::SetPropBlockNow(engine::Renderer* renderer, const engine::MaterialPropertyBlock& block) {
  if (renderer != nullptr && renderer->IsAlive()) renderer->SetPropertyBlock(block);
}

const engine::MaterialPropertyBlock* MaterialBlockLookup::BlockOf(const engine::Renderer* renderer) {
  if (renderer == nullptr) return nullptr;
  State& s = S();
  auto it = s.lookup.find(renderer->Token().get());
  return it != s.lookup.end() ? &it->second.block : nullptr;
}

std::size_t MaterialBlockLookup::TrackedCount() { return S().lookup.size(); }

std::size_t MaterialBlockLookup::QueuedCount() { return S().queue.size(); }

}  // namespace Utility::RenderUtils
