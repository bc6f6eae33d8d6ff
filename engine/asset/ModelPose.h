#pragma once
// Posing a model: its clips sampled at a time, two poses blended for a
// cross-fade, and the joint matrices a skinned mesh is drawn with. Pure
// functions on caller-owned buffers, so a frame of posing allocates nothing
// once the buffers have grown.

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/asset/ModelAsset.h"

namespace engine {

using ModelPoseBuffer = std::vector<ModelTransform>;  // one per node

// Every node's rest transform.
void RestPose(const ModelAsset& model, ModelPoseBuffer& pose);

// Overwrites the channels `clip` animates with their values at `time`
// seconds; with `loop` the time wraps over the clip's duration, else it
// holds at the ends.
void SampleClip(const ModelClip& clip, float time, bool loop, ModelPoseBuffer& pose);

// `out` = `a` blended towards `b` by `weight` (0: a, 1: b); `out` may be `a`.
void BlendPoses(const ModelPoseBuffer& a, const ModelPoseBuffer& b, float weight, ModelPoseBuffer& out);

// Model-space matrix of every node.
void NodeMatrices(const ModelAsset& model, const ModelPoseBuffer& pose, std::vector<glm::mat4>& out);

// The matrices a vertex bound to each joint of `skin` is moved by: the
// joint's model-space matrix times its inverse bind matrix.
void JointMatrices(const ModelAsset& model, int skin, const std::vector<glm::mat4>& nodes,
                   std::vector<glm::mat4>& out);

}  // namespace engine
