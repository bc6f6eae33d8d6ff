/*
 * Turns clip keys into joint matrices in stages, each filling a buffer for the next. RestPose
 * sizes and fills a pose, and SampleClip then overwrites only what the clip animates, so a pose
 * not reset first keeps old values elsewhere. BlendPoses can mix two poses before NodeMatrices
 * takes them to model space, and JointMatrices works from that result.
 */
#include "engine/asset/ModelPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Keys are stored as xyzw, but this glm constructor takes w first.
glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

void RestPose(const ModelAsset& model, ModelPoseBuffer& pose) {
  pose.resize(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) pose[i] = model.nodes[i].rest;
}

void SampleClip(const ModelClip& clip, float time, bool loop, ModelPoseBuffer& pose) {
  if (clip.duration > 0.0f) {
    time = loop ? std::fmod(time, clip.duration) : std::clamp(time, 0.0f, clip.duration);
    // fmod keeps the sign of its input: with a duration of 2, a time of -0.5 stays -0.5 and
    // becomes 1.5 here.
    if (time < 0.0f) time += clip.duration;
  } else {
    time = 0.0f;
  }
  for (const ModelChannel& ch : clip.channels) {
    if (ch.node < 0 || static_cast<std::size_t>(ch.node) >= pose.size() || ch.times.empty()) continue;
    // The key at or before `time`.
    const auto after = std::upper_bound(ch.times.begin(), ch.times.end(), time);
    const std::size_t next = static_cast<std::size_t>(after - ch.times.begin());
    glm::vec4 value;
    bool rotation = ch.path == ModelChannel::Path::Rotation;
    if (next == 0) {
      value = ch.values.front();
    } else if (next >= ch.times.size()) {
      value = ch.values.back();
    } else {
      const std::size_t prev = next - 1;
      const float span = ch.times[next] - ch.times[prev];
      // Keys at 1 and 3 seconds sampled at 1.5 give 0.25; a step channel stays at 0 and holds the
      // earlier key.
      const float f = ch.step || span <= 0.0f ? 0.0f : (time - ch.times[prev]) / span;
      if (rotation) {
        const glm::quat q = glm::slerp(AsQuat(ch.values[prev]), AsQuat(ch.values[next]), f);
        value = {q.x, q.y, q.z, q.w};
      } else {
        value = glm::mix(ch.values[prev], ch.values[next], f);
      }
    }
    ModelTransform& t = pose[static_cast<std::size_t>(ch.node)];
    switch (ch.path) {
      case ModelChannel::Path::Translation: t.translation = glm::vec3(value); break;
      case ModelChannel::Path::Rotation: t.rotation = glm::normalize(AsQuat(value)); break;
      case ModelChannel::Path::Scale: t.scale = glm::vec3(value); break;
    }
  }
}

void BlendPoses(const ModelPoseBuffer& a, const ModelPoseBuffer& b, float weight, ModelPoseBuffer& out) {
  const std::size_t n = std::min(a.size(), b.size());
  out.resize(n);
  const float w = std::clamp(weight, 0.0f, 1.0f);
  for (std::size_t i = 0; i < n; ++i) {
    // Built in a local and stored last, so both inputs are read before `out` overwrites an element
    // they may share.
    ModelTransform t;
    t.translation = glm::mix(a[i].translation, b[i].translation, w);
    t.rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
    t.scale = glm::mix(a[i].scale, b[i].scale, w);
    out[i] = t;
  }
}

void NodeMatrices(const ModelAsset& model, const ModelPoseBuffer& pose, std::vector<glm::mat4>& out) {
  out.resize(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const glm::mat4 local = i < pose.size() ? pose[i].Matrix() : model.nodes[i].rest.Matrix();
    const int parent = model.nodes[i].parent;
    // Parents are stored first, so the parent's matrix is already in model space here; another
    // node order would read a stale one.
    out[i] = parent >= 0 ? out[static_cast<std::size_t>(parent)] * local : local;
  }
}

void JointMatrices(const ModelAsset& model, int skin, const std::vector<glm::mat4>& nodes,
                   std::vector<glm::mat4>& out) {
  if (skin < 0 || static_cast<std::size_t>(skin) >= model.skins.size()) {
    out.clear();
    return;
  }
  const ModelSkin& s = model.skins[static_cast<std::size_t>(skin)];
  out.resize(s.joints.size());
  for (std::size_t k = 0; k < s.joints.size(); ++k) {
    const auto node = static_cast<std::size_t>(s.joints[k]);
    // A negative joint index becomes huge in the cast, fails this test and gets the identity in
    // place of a node matrix.
    out[k] = (node < nodes.size() ? nodes[node] : glm::mat4(1.0f)) * s.inverseBind[k];
  }
}

}  // namespace engine
