#include "utility/MaterialExtensions.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/ShaderProperty.h"

namespace Utility::RenderUtils {
namespace {

constexpr const char* kName = "MaterialExtensions";

void NoSuchProperty(const char* setter, std::int32_t shaderConst, const std::string& why) {
  engine::Log::Warning(std::string(kName) + ":: " + setter + " of property " + std::to_string(shaderConst) + ": " +
                       why + "; nothing changed");
}

// Runs `set` on every material of the list; one error for the empty entries.
template <class List, class Set>
void EachOf(const List& list, const char* setter, Set set) {
  bool missing = false;
  for (const auto& entry : list) {
    if (entry == nullptr) {
      missing = true;
      continue;
    }
    set(*entry);
  }
  if (missing) engine::Log::Error(std::string(kName) + ":: " + setter + " skipped the empty entries of its list");
}

}  // namespace

void MaterialExtensions::SetInt(const Materials& materials, std::int32_t shaderConst, std::int32_t value) {
  if (shaderConst == engine::ShaderProperty::Emissive) {
    EachOf(materials, "SetInt", [&](engine::Material& m) { m.emissive = static_cast<float>(value); });
  } else if (shaderConst == engine::ShaderProperty::Outline) {
    EachOf(materials, "SetInt", [&](engine::Material& m) { m.outline = value != 0; });
  } else if (shaderConst == engine::ShaderProperty::Pattern) {
    if (value < 0 || value > 2) {
      NoSuchProperty("SetInt", shaderConst, "pattern " + std::to_string(value) + " is none of 0, 1 and 2");
      return;
    }
    EachOf(materials, "SetInt", [&](engine::Material& m) { m.pattern = static_cast<std::uint8_t>(value); });
  } else {
    NoSuchProperty("SetInt", shaderConst, "our materials carry no such whole-number property");
  }
}

void MaterialExtensions::SetFloat(const Materials& materials, std::int32_t shaderConst, float value) {
  if (shaderConst != engine::ShaderProperty::Emissive) {
    NoSuchProperty("SetFloat", shaderConst, "our materials carry no such float property");
    return;
  }
  EachOf(materials, "SetFloat", [&](engine::Material& m) { m.emissive = value; });
}

void MaterialExtensions::SetColor(const Materials& materials, std::int32_t shaderConst, const glm::vec4& value) {
  if (shaderConst != engine::ShaderProperty::BaseColor) {
    NoSuchProperty("SetColor", shaderConst, "our materials carry no such colour property");
    return;
  }
  EachOf(materials, "SetColor", [&](engine::Material& m) { m.baseColor = value; });
}

void MaterialExtensions::Gather(const Renderers& renderers, Materials& materialInstanceBuffer) {
  EachOf(renderers, "Gather",
         [&](engine::MeshRenderer& r) { materialInstanceBuffer.push_back(r.MaterialInstance()); });
}

void MaterialExtensions::SetRenderQueue(const Materials& materials, std::int32_t renderQueue) {
  EachOf(materials, "SetRenderQueue", [&](engine::Material& m) { m.renderQueue = renderQueue; });
}

void MaterialExtensions::SetRenderQueue(const Materials& materials, engine::RenderQueue renderQueue) {
  SetRenderQueue(materials, static_cast<std::int32_t>(renderQueue));
}

void MaterialExtensions::SetRenderQueue(const Renderers& renderers, std::int32_t renderQueue) {
  EachOf(renderers, "SetRenderQueue",
         [&](engine::MeshRenderer& r) { r.MaterialInstance()->renderQueue = renderQueue; });
}

}  // namespace Utility::RenderUtils
