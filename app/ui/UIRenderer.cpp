#include "app/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <epoxy/gl.h>

#include <imgui.h>
#include <imgui_freetype.h>
#include <backends/imgui_impl_opengl3.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/render/ShaderDialect.h"
#include "app/ui/DebugConsole.h"
#include "app/ui/FlatFills.h"
#include "app/ui/SpriteShapes.h"
#include "content/Languages.h"
#include "engine/core/SceneObject.h"
#include "engine/input/FocusNavigator.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Application.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIText.h"
#include "profile/PlayerSettings.h"

namespace App {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Must stay in ascending order: FontFor takes the first size that is large enough.
constexpr float kBoldSizes[UIRenderer::kFontSizeCount] = {18.0f, 30.0f, 48.0f, 80.0f};
constexpr float kTooltipPixels = 17.0f;
// How long a clicked button shows pressed, in game seconds.
constexpr double kPressSeconds = 0.18;

// The widget's turn about the screen's z axis, counter-clockwise in radians.
float ScreenAngle(const engine::SceneObject* object) {
  if (object == nullptr) return 0.0f;
  // Turning the x axis and measuring where it points on screen gives the z turn directly, without
  // splitting the rotation into Euler angles.
  const glm::vec3 x = object->GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

// How much the object's own and its parents' scales shrink what it draws
// (a panel's rows while they pop up); its text keeps its size meanwhile.
float ScreenScale(const engine::SceneObject* object) {
  float scale = 1.0f;
  for (const engine::SceneObject* o = object; o != nullptr; o = o->GetParent()) scale *= o->localScale.x;
  return scale;
}

// Turns what was drawn since vertex `first` about `centre`; ImGui's y grows
// downwards, so a counter-clockwise turn on the canvas is clockwise here.
void Rotate(ImDrawList* list, int first, ImVec2 centre, float angle) {
  // Works on finished vertices, so shapes and glyphs turn alike without knowing about it. For a
  // quarter turn, a point 10 to the right of the centre (dx = 10, dy = 0) moves to 10 above it.
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (int i = first; i < list->VtxBuffer.Size; ++i) {
    ImVec2& p = list->VtxBuffer[i].pos;
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    p = {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
  }
}

}  // namespace

UIRenderer::~UIRenderer() {
  if (widget_ != nullptr) IM_DELETE(widget_);
  if (!created_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

bool UIRenderer::Create(std::string& error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is saved next to the game
  io.LogFilename = nullptr;
  io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  BuildFonts();
#ifdef __EMSCRIPTEN__
  const bool es = true;  // WebGL 2
#else
  const bool es = !epoxy_is_desktop_gl();
#endif
  if (!ImGui_ImplOpenGL3_Init(es ? ShaderDialect::kEsImGui : ShaderDialect::kDesktopImGui)) {
    error = "the UI renderer could not start on this OpenGL context";
    ImGui::DestroyContext();
    return false;
  }
  // On a multisampled framebuffer every edge is already smoothed, and ImGui's
  // own smoothing adds a fringe of thin triangles round every shape (three
  // times the triangles of a filled shape), which the software rasterizer
  // pays for one by one. Text keeps its smooth glyphs from the font atlas.
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  if (samples > 1) {
    ImGui::GetStyle().AntiAliasedFill = false;
    ImGui::GetStyle().AntiAliasedLines = false;
  }
  created_ = true;
  return true;
}

void UIRenderer::BuildFonts() {
  // The atlas holds Latin and only the letters the current language's texts
  // use, so a language with a large script does not grow it for the others.
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  glyphRanges_.clear();
  atlasLanguage_ = engine::Translations::Language();
  ImFontGlyphRangesBuilder glyphs;
  glyphs.AddRanges(io.Fonts->GetGlyphRangesDefault());
  glyphs.AddText(engine::Translations::CatalogueText().c_str());
  glyphs.AddText("\u2026");  // the ellipsis of a cut text
  glyphs.AddText("\u202F");  // the narrow no-break space of a French or Russian number
  for (const Content::Language& language : Content::Languages::All()) {
    glyphs.AddText(language.nativeName.data(), language.nativeName.data() + language.nativeName.size());
  }
  glyphs.BuildRanges(&glyphRanges_);
  ImFontConfig config;
  config.GlyphRanges = glyphRanges_.Data;
  config.OversampleH = 1;
  config.OversampleV = 1;
  const bool haveBold = std::filesystem::exists(kBoldFont);
  const bool haveRegular = std::filesystem::exists(kRegularFont);
  if ((!haveBold || !haveRegular) && atlasLanguage_.empty()) {
    std::fprintf(stderr, "spa: warning: DejaVu fonts not found under /usr/share/fonts/truetype/dejavu; "
                         "using the built-in font\n");
  }
  // DejaVu has no CJK; the shipped subset of Noto CJK fills those glyphs in,
  // merged into each size.
  const std::string cjkBold = engine::Application::ContentDirectory() + "fonts/cjk-bold.otf";
  const std::string cjkRegular = engine::Application::ContentDirectory() + "fonts/cjk-regular.otf";
  const bool haveCjk = std::filesystem::exists(cjkBold) && std::filesystem::exists(cjkRegular);
  ImFontConfig merge = config;
  merge.MergeMode = true;
  for (int i = 0; i < kFontSizeCount; ++i) {
    bold_[i] = haveBold ? io.Fonts->AddFontFromFileTTF(kBoldFont, kBoldSizes[i], &config) : nullptr;
    if (bold_[i] != nullptr && haveCjk) io.Fonts->AddFontFromFileTTF(cjkBold.c_str(), kBoldSizes[i], &merge);
  }
  regular_ = haveRegular ? io.Fonts->AddFontFromFileTTF(kRegularFont, kTooltipPixels, &config) : nullptr;
  if (regular_ != nullptr && haveCjk) io.Fonts->AddFontFromFileTTF(cjkRegular.c_str(), kTooltipPixels, &merge);
  ImFont* fallback = io.Fonts->AddFontDefault();
  for (ImFont*& f : bold_) f = f != nullptr ? f : fallback;
  if (regular_ == nullptr) regular_ = fallback;
}

ImFont* UIRenderer::FontFor(float pixels, bool bold) const {
  if (!bold) return regular_;
  for (ImFont* f : bold_) {
    // The 8% slack accepts a font slightly too small rather than shrinking a much larger one: 32
    // pixels need 29.44, so the 30 font serves, while 33 need 30.36 and move on to 48. Beyond the
    // last size the largest font is stretched. Only bold has several sizes; regular text is scaled
    // from its single one.
    if (f->FontSize >= pixels * 0.92f) return f;
  }
  return bold_[kFontSizeCount - 1];
}

void UIRenderer::Draw(const CanvasViewport& viewport, float dt, const std::string& tooltip,
                      const PointerState& pointer, float splashAlpha, DebugConsole* console) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {viewport.drawable.x, viewport.drawable.y};
  io.DisplayFramebufferScale = {1.0f, 1.0f};
  io.DeltaTime = std::max(dt, 1.0f / 1000.0f);
  io.MousePos = pointer.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(pointer.x, pointer.y);
  io.MouseDown[0] = pointer.down;
  const float mouseX = pointer.x;
  const float mouseY = pointer.y;
  // A language chosen on the settings panel may need letters the atlas lacks.
  if (engine::Translations::Language() != atlasLanguage_) {
    BuildFonts();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  // Widgets stay inside the canvas, as on a phone screen.
  const ImVec2 clipMin{viewport.x, viewport.drawable.y - viewport.y - viewport.height};
  list->PushClipRect(clipMin, {clipMin.x + viewport.width, clipMin.y + viewport.height});
  if (useCache_) {
    DrawThroughCache(list, viewport);
  } else {
    engine::UILayer::ForEachDrawn([&](const engine::UIDrawItem& item) { DrawItem(list, viewport, item); });
  }
  list->PopClipRect();
  ImDrawList* top = ImGui::GetForegroundDrawList();
  if (splashAlpha <= 0.0f) DrawFocusRing(top, viewport);
  if (!tooltip.empty() && splashAlpha <= 0.0f) DrawTooltip(top, viewport, tooltip, mouseX, mouseY);
  if (splashAlpha > 0.0f) DrawSplash(top, viewport, splashAlpha);
  if (console != nullptr) console->Draw(viewport);
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  counts_ = DrawCounts{};
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
      if (cmd.UserCallback == nullptr) counts_.Add(cmd.ElemCount, 0);
    }
    counts_.vertices += data->CmdLists[i]->VtxBuffer.Size;
  }
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UIRenderer::DrawThroughCache(ImDrawList* list, const CanvasViewport& viewport) {
  if (widget_ == nullptr) widget_ = IM_NEW(ImDrawList)(ImGui::GetDrawListSharedData());
  cache_.BeginFrame();
  engine::UILayer::ForEachDrawn([&](const engine::UIDrawItem& item) {
    widget_->_ResetForNewFrame();
    widget_->Flags = list->Flags;
    widget_->PushClipRect(list->GetClipRectMin(), list->GetClipRectMax());
    widget_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    DrawItem(widget_, viewport, item);
    cache_.Emit(*widget_, list);
  });
  cache_.EndFrame(list);
}

void UIRenderer::CheckSafeArea(const engine::UIDrawItem& item, bool isButton) {
  // Texts, buttons and the panels that take taps: what a player reads and presses.
  const bool panel = item.image != nullptr && item.image->raycastTarget;
  if (item.text == nullptr && !isButton && !panel) return;
  // The screen's safe part as a share of the screen, laid over the canvas:
  // exact where the canvas fills the screen (a phone), all of it on a desktop.
  const engine::Screen::Metrics& screen = engine::Screen::Current();
  const float w = static_cast<float>(std::max(1, screen.width));
  const float h = static_cast<float>(std::max(1, screen.height));
  const glm::vec2 canvas = engine::UILayer::CanvasSize();
  const glm::vec2 min{screen.safeArea.x / w * canvas.x, screen.safeArea.y / h * canvas.y};
  const glm::vec2 max{(screen.safeArea.x + screen.safeArea.width) / w * canvas.x,
                      (screen.safeArea.y + screen.safeArea.height) / h * canvas.y};
  constexpr float kSlack = 0.5f;  // rounding of anchored layouts
  const bool inside = item.rect.min.x >= min.x - kSlack && item.rect.min.y >= min.y - kSlack &&
                      item.rect.max().x <= max.x + kSlack && item.rect.max().y <= max.y + kSlack;
  if (inside || item.object == nullptr) return;
  const std::string name(item.object->GetName());
  if (reportedOutside_.insert(name).second) {
    engine::Log::Warning("UIRenderer:: \"" + name + "\" lies outside the safe area", item.object);
  }
}

void UIRenderer::DrawItem(ImDrawList* list, const CanvasViewport& viewport, const engine::UIDrawItem& item) {
  const int first = list->VtxBuffer.Size;
  const glm::vec2 topLeft = viewport.CanvasToTopLeft({item.rect.min.x, item.rect.max().y});
  const glm::vec2 bottomRight = viewport.CanvasToTopLeft({item.rect.max().x, item.rect.min.y});
  // A button sinks onto its lip for a moment after a click, and greys out
  // while it cannot be pressed; its label moves with it.
  const engine::UIButton* button = item.object != nullptr ? item.object->GetComponent<engine::UIButton>() : nullptr;
  const SpriteShapes::ButtonLook look = button == nullptr                    ? SpriteShapes::ButtonLook::Up
                                        : !button->IsInteractable()          ? SpriteShapes::ButtonLook::Disabled
                                        : button->SecondsSinceClick() < kPressSeconds ? SpriteShapes::ButtonLook::Pressed
                                                                             : SpriteShapes::ButtonLook::Up;
  CheckSafeArea(item, button != nullptr);
  if (item.image != nullptr) {
    glm::vec4 tint = item.image->color;
    tint.a *= item.alpha;
    const ImVec2 min{topLeft.x, topLeft.y};
    const ImVec2 max{bottomRight.x, bottomRight.y};
    if (item.image->fillMethod == engine::FillMethod::Horizontal) {
      const float fill = item.image->EffectiveFill();
      if (fill > 0.0f) {
        list->PushClipRect(min, {min.x + (max.x - min.x) * fill, max.y}, true);
        SpriteShapes::Draw(list, item.image->sprite, min, max, tint, false, 1.0f, look);
        list->PopClipRect();
      }
    } else {
      SpriteShapes::Draw(list, item.image->sprite, min, max, tint,
                         item.image->fillMethod == engine::FillMethod::Radial360, item.image->EffectiveFill(), look);
    }
  }
  if (item.text != nullptr) {
    // Labels of a pressed button sink with it.
    const engine::UIButton* owner = item.object != nullptr && item.object->GetParent() != nullptr
                                        ? item.object->GetParent()->GetComponent<engine::UIButton>()
                                        : nullptr;
    const bool sunk = owner != nullptr && owner->IsInteractable() && owner->SecondsSinceClick() < kPressSeconds;
    DrawText(list, viewport, item, sunk ? SpriteShapes::PressDepth(item.rect.size.y * viewport.scale) : 0.0f);
  }
  const float angle = ScreenAngle(item.object);
  if (std::abs(angle) > 1e-3f && list->VtxBuffer.Size > first) {
    const glm::vec2 c = viewport.CanvasToTopLeft(item.rect.center());
    Rotate(list, first, {c.x, c.y}, angle);
  }
}

void UIRenderer::DrawText(ImDrawList* list, const CanvasViewport& viewport, const engine::UIDrawItem& item,
                          float sink) {
  const engine::UIText& text = *item.text;
  if (text.text.empty()) return;
  // The player's text size grows the words, not the widgets: TextFit keeps
  // them inside.
  const float textScale = static_cast<float>(Profile::PlayerSettings::TextSize()) / 100.0f;
  const float pixels = std::max(1.0f, text.fontSize * viewport.scale * textScale);
  ImFont* font = FontFor(pixels, true);
  const char* begin = text.text.c_str();
  const char* end = begin + text.text.size();
  const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, begin, end);
  const glm::vec2 topLeft = viewport.CanvasToTopLeft({item.rect.min.x, item.rect.max().y});
  const float width = item.rect.size.x * viewport.scale;
  const float height = item.rect.size.y * viewport.scale;
  float x = topLeft.x;
  if (text.alignment == engine::TextAlignment::Center) x += (width - size.x) * 0.5f;
  if (text.alignment == engine::TextAlignment::Right) x += width - size.x;
  glm::vec4 color = text.color;
  color.a *= item.alpha;
  // A widget scaled for an animation is fitted at its resting size, so the
  // pop-up of a row does not shrink or cut its words on the way.
  const float shown = ScreenScale(item.object);
  if (size.x <= width + 0.5f || shown < 0.999f) {  // the common case: as authored, nothing to lay out
    const float y = topLeft.y + (height - size.y) * 0.5f + sink;
    list->AddText(font, pixels, {std::round(x), std::round(y)}, SpriteShapes::ToColor(color), begin, end);
    return;
  }
  const engine::TextFitResult fit =
      engine::TextFit::FitScaled(text.text, width, height, std::max(1.0f, text.fontSize * viewport.scale), textScale,
                                 [this](std::string_view line, float px) {
        return FontFor(px, true)->CalcTextSizeA(px, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
      });
  ImFont* fitFont = FontFor(fit.fontSize, true);
  const float lineHeight = fit.lines.size() > 1 ? fit.fontSize * engine::TextFit::kLineHeight : fit.fontSize;
  float y = topLeft.y + (height - lineHeight * static_cast<float>(fit.lines.size())) * 0.5f + sink;
  for (const std::string& line : fit.lines) {
    const char* b = line.c_str();
    const char* e = b + line.size();
    const float w = fitFont->CalcTextSizeA(fit.fontSize, FLT_MAX, 0.0f, b, e).x;
    float lx = topLeft.x;
    if (text.alignment == engine::TextAlignment::Center) lx += (width - w) * 0.5f;
    if (text.alignment == engine::TextAlignment::Right) lx += width - w;
    list->AddText(fitFont, fit.fontSize, {std::round(lx), std::round(y)}, SpriteShapes::ToColor(color), b, e);
    y += lineHeight;
  }
  // A cut text is a layout the language needs fixed: said once per text.
  if (fit.cut && reportedCuts_.insert(text.text).second) {
    engine::Log::Warning("UIRenderer:: \"" + text.text + "\" cut to fit its widget", item.object);
  }
}

void UIRenderer::DrawTooltip(ImDrawList* list, const CanvasViewport& viewport, const std::string& text, float x,
                             float y) {
  const float pixels = std::max(12.0f, kTooltipPixels * std::max(1.0f, viewport.scale * 2.0f)) *
                       static_cast<float>(Profile::PlayerSettings::TextSize()) / 100.0f;
  const ImVec2 size = regular_->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.c_str());
  const float pad = pixels * 0.45f;
  ImVec2 min{x + pixels, y + pixels};
  // Kept on screen near the right and bottom edges.
  min.x = std::min(min.x, viewport.drawable.x - size.x - 2.0f * pad - 2.0f);
  min.y = std::min(min.y, viewport.drawable.y - size.y - 2.0f * pad - 2.0f);
  const ImVec2 max{min.x + size.x + 2.0f * pad, min.y + size.y + 2.0f * pad};
  FlatFills::RoundedRect(list, {min.x + 2, min.y + 3}, {max.x + 2, max.y + 3}, IM_COL32(80, 50, 30, 60), pad);
  FlatFills::RoundedRect(list, min, max, IM_COL32(255, 250, 240, 240), pad);
  list->AddRect(min, max, IM_COL32(190, 150, 110, 255), pad, 0, 1.5f);
  list->AddText(regular_, pixels, {min.x + pad, min.y + pad}, IM_COL32(70, 50, 35, 255), text.c_str());
}

void UIRenderer::DrawFocusRing(ImDrawList* list, const CanvasViewport& viewport) {
  const engine::FocusTarget* focused = engine::FocusNavigator::Focused();
  if (focused == nullptr) return;
  // A cool blue on a white halo: no widget or surface of the warm spa has
  // it, so the ring reads on cream cards, green buttons and the floor alike.
  constexpr float kMargin = 10.0f;  // canvas pixels outside the stop
  constexpr float kStroke = 8.0f;
  const engine::ScreenRect& r = focused->ring;
  const glm::vec2 a = viewport.CanvasToTopLeft({r.min.x - kMargin, r.max().y + kMargin});
  const glm::vec2 b = viewport.CanvasToTopLeft({r.max().x + kMargin, r.min.y - kMargin});
  const float stroke = std::max(2.0f, kStroke * viewport.scale);
  const float rounding = 3.0f * stroke;
  list->AddRect({a.x - stroke, a.y - stroke}, {b.x + stroke, b.y + stroke}, IM_COL32(255, 255, 255, 235),
                rounding + stroke, 0, stroke);
  list->AddRect({a.x, a.y}, {b.x, b.y}, IM_COL32(30, 140, 255, 255), rounding, 0, stroke * 1.5f);
}

void UIRenderer::DrawSplash(ImDrawList* list, const CanvasViewport& viewport, float alpha) {
  const auto a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  // The card's words and mark are gone before the card is thin enough for
  // the lobby to show through: the two never read over each other.
  const auto ink = static_cast<int>(std::clamp((alpha - 0.85f) / 0.15f, 0.0f, 1.0f) * 255.0f);
  list->AddRectFilledMultiColor({0, 0}, {viewport.drawable.x, viewport.drawable.y}, IM_COL32(252, 238, 218, a),
                                IM_COL32(252, 238, 218, a), IM_COL32(238, 200, 165, a), IM_COL32(238, 200, 165, a));
  const char* title = "Spa Days";  // the game's name, the same in every language
  const std::string tagline = engine::Tr("a calm little spa");
  const char* subtitle = tagline.c_str();
  const float titlePx = 150.0f * viewport.scale;
  const float subPx = 54.0f * viewport.scale;
  ImFont* big = FontFor(titlePx, true);
  ImFont* small = FontFor(subPx, true);
  const ImVec2 t = big->CalcTextSizeA(titlePx, FLT_MAX, 0.0f, title);
  const ImVec2 s = small->CalcTextSizeA(subPx, FLT_MAX, 0.0f, subtitle);
  const float cx = viewport.drawable.x * 0.5f;
  const float cy = viewport.drawable.y * 0.45f;
  if (ink <= 0) return;
  FlatFills::Circle(list, {cx, cy - t.y * 1.4f}, t.y * 0.55f, IM_COL32(120, 175, 150, ink));
  SpriteShapes::Symbol(list, Content::IconArt::Shape::Drop, {cx, cy - t.y * 1.4f}, t.y * 0.38f,
                       IM_COL32(255, 250, 240, ink));
  list->AddText(big, titlePx, {cx - t.x * 0.5f, cy - t.y * 0.5f}, IM_COL32(110, 70, 45, ink), title);
  list->AddText(small, subPx, {cx - s.x * 0.5f, cy + t.y * 0.7f}, IM_COL32(150, 105, 75, ink), subtitle);
}

}  // namespace App
