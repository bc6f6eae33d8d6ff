/*
 * Redirects copied handles during a clone. While a CloneContext exists, the copy constructor
 * records each non-empty handle and the destructor withdraws it; Map pairs originals with copies,
 * and Remap then rewrites the recorded handles.
 */
#include "engine/core/Handle.h"

#include <algorithm>

#include "engine/routine/Routine.h"

namespace engine {
namespace {
// One per thread, so handles copied on another thread are not recorded here.
thread_local CloneContext* g_cloneContext = nullptr;
}

HandleBase::HandleBase(const HandleBase& other) : token_(other.token_) {
  if (g_cloneContext != nullptr && token_) g_cloneContext->Record(this);
}

HandleBase::~HandleBase() {
  // Otherwise Remap could write through a pointer to a handle that is gone.
  if (g_cloneContext != nullptr) g_cloneContext->Forget(this);
}

bool detail::CloningNow() { return g_cloneContext != nullptr; }

CloneContext::CloneContext() : previous_(g_cloneContext) { g_cloneContext = this; }

// Contexts nest like a stack, so they must end in reverse order of creation.
CloneContext::~CloneContext() { g_cloneContext = previous_; }

void CloneContext::Forget(HandleBase* handle) {
  auto it = std::find(handles_.begin(), handles_.end(), handle);
  if (it != handles_.end()) {
    *it = handles_.back();
    handles_.pop_back();
  }
}

void CloneContext::Map(const Object& original, const Object& copy) {
  map_.emplace_back(original.Token().get(), copy.Token());
}

void CloneContext::Remap() {
  std::sort(map_.begin(), map_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (HandleBase* handle : handles_) {
    const LifeToken* key = handle->token_.get();
    auto it = std::lower_bound(map_.begin(), map_.end(), key,
                               [](const auto& entry, const LifeToken* k) { return entry.first < k; });
    // A target outside the cloned tree has no entry, so its handle keeps pointing at the original.
    if (it != map_.end() && it->first == key) handle->token_ = it->second;
  }
  handles_.clear();
}

}  // namespace engine
