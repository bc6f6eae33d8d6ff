/*
 * Lists the debug actions in an ImGui window and separates pressing one from running it. Draw
 * queues the pressed action in pending_ and records the window's box, which Covers tests pointers
 * against until the next Draw. RunPending empties the queue; closing the window does not, so
 * actions already pressed still run.
 */
#include "app/ui/DebugConsole.h"

#include <string>
#include <string_view>

#include <imgui.h>

#include "app/render/CanvasViewport.h"
#include "debug/DebugOptions.h"

namespace App {

void DebugConsole::SetOpen(bool open) {
  open_ = open;
  // With both corners equal Covers can match no point, so a reopened console claims no clicks
  // until it has been drawn.
  if (!open_) windowMin_ = windowMax_ = glm::vec2(0.0f);
  Debug::DebugOptions::SetButtonsShown(open_);
}

void DebugConsole::Draw(const CanvasViewport& viewport) {
  if (!open_) return;
  // viewport.y counts from the bottom while ImGui counts from the top: a drawable 1000 high with y
  // 50 and height 800 gives top 150.
  const float top = viewport.drawable.y - viewport.y - viewport.height;
  ImGui::SetNextWindowPos({viewport.x + 12.0f, top + 12.0f}, ImGuiCond_Once);
  ImGui::SetNextWindowBgAlpha(0.92f);
  ImGui::PushStyleColor(ImGuiCol_TitleBgActive, IM_COL32(60, 40, 110, 255));
  ImGui::PushStyleColor(ImGuiCol_TitleBg, IM_COL32(60, 40, 110, 255));
  ImGui::Begin("Debug console (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
  std::string_view category;
  bool showing = false;
  for (const Debug::DebugAction& action : Debug::DebugOptions::Actions()) {
    // A header is made whenever the category differs from the previous action's, so actions of one
    // category must stand together in the list.
    if (action.category != category) {
      category = action.category;
      const std::string title(category);
      showing = ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    }
    if (!showing) continue;
    const std::string label(action.name);
    const bool available = action.available == nullptr || action.available();
    if (!available) ImGui::BeginDisabled();
    // Only the address is queued, so the action must stay in place until RunPending.
    if (ImGui::Button(label.c_str(), {ImGui::GetFontSize() * 15.0f, 0.0f})) pending_.push_back(&action);
    if (!available) ImGui::EndDisabled();
  }
  // These calls report on the current window, so they must come before End.
  const ImVec2 position = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  windowMin_ = {position.x, position.y};
  windowMax_ = {position.x + size.x, position.y + size.y};
  ImGui::End();
  ImGui::PopStyleColor(2);
}

void DebugConsole::RunPending() {
  // Taken out first: an action may not add to the list it is run from.
  std::vector<const Debug::DebugAction*> run;
  run.swap(pending_);
  for (const Debug::DebugAction* action : run) Debug::DebugOptions::Run(*action);
}

bool DebugConsole::Covers(glm::vec2 p) const {
  return open_ && p.x >= windowMin_.x && p.y >= windowMin_.y && p.x < windowMax_.x && p.y < windowMax_.y;
}

}  // namespace App
