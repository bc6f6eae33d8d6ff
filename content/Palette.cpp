/*
 * Turns look names and treatment preferences into shared materials, colours and icon sprite names.
 * A request for a named look or a ghost goes through the cache for its kind, which belongs to the
 * current world; on a miss a lambda builds the material, its colour coming from the name or the
 * preference. Outlined builds on Get, so the plain look is cached along with its twin. OutlinedOf
 * stands outside the caches and makes a new material at each call.
 */
#include "content/Palette.h"

#include <map>
#include <memory>

#include "engine/world/World.h"

using namespace Indicators;
using namespace Treatment;

namespace Content {
namespace {

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Built at first use and constant after that, so all worlds can share it. std::less<> lets a
// string_view be looked up without making a string.
const std::map<std::string, glm::vec4, std::less<>>& Colors() {
  static const std::map<std::string, glm::vec4, std::less<>> colors = {
      {"floor", Rgb(236, 222, 200)},      {"wall", Rgb(214, 190, 165)},   {"wood", Rgb(170, 120, 80)},
      {"wicker", Rgb(205, 170, 110)},     {"linen", Rgb(240, 235, 225)},  {"fern", Rgb(96, 150, 90)},
      {"lamp", Rgb(250, 220, 160)},       {"stone", Rgb(170, 165, 160)},  {"candle", Rgb(255, 235, 200)},
      {"teal", Rgb(70, 150, 150)},        {"coral", Rgb(235, 125, 105)},  {"plum", Rgb(140, 95, 150)},
      {"sand", Rgb(215, 185, 140)},       {"sky", Rgb(110, 160, 210)},    {"olive", Rgb(140, 150, 80)},
      {"skin", Rgb(235, 195, 160)},       {"massagist", Rgb(245, 245, 240)}, {"marker", Rgb(200, 200, 200)},
      // Room looks and cushions of the three layouts.
      {"sage", Rgb(160, 185, 150)},       {"terracotta", Rgb(205, 125, 95)}, {"honey", Rgb(230, 175, 85)},
      {"cream", Rgb(246, 236, 214)},      {"blush", Rgb(228, 172, 160)},   {"cedar", Rgb(214, 176, 136)},
      {"cedar wall", Rgb(176, 128, 96)},  {"honey floor", Rgb(240, 218, 176)}, {"honey wall", Rgb(222, 182, 130)},
      {"mint wall", Rgb(172, 214, 190)},
  };
  return colors;
}

glm::vec4 ColorOf(std::string_view name) {
  auto it = Colors().find(name);
  if (it != Colors().end()) return it->second;
  // An unknown name is hashed into three channels of 120 to 219, so it gets the same mid-light
  // colour each time. For "a", h ends as 3826002220; the remainders 20, 21 and 80 give 140, 141
  // and 200. The cast to unsigned char keeps bytes above 127 from being sign-extended where char
  // is signed.
  unsigned h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return Rgb(120 + static_cast<int>(h % 100), 120 + static_cast<int>((h >> 8) % 100), 120 + static_cast<int>((h >> 16) % 100));
}

// `make` runs on a miss alone and before Cached returns, so the callers' lambdas may capture their
// locals by reference.
template <class Make>
engine::MaterialRef Cached(std::map<std::string, engine::MaterialRef, std::less<>>& cache, std::string_view key,
                           Make make) {
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  engine::MaterialRef m = make();
  cache.emplace(std::string(key), m);
  return m;
}

// Materials are shared by every renderer that asks for the same name, and
// they are mutable, so each world keeps its own.
struct MaterialCaches {
  std::map<std::string, engine::MaterialRef, std::less<>> plain;
  std::map<std::string, engine::MaterialRef, std::less<>> outlined;
  std::map<std::string, engine::MaterialRef, std::less<>> ghosts;
  IconDataAssetRef icons;
};

MaterialCaches& Caches() { return engine::World::Current().Get<MaterialCaches>(); }

}  // namespace

engine::MaterialRef Palette::Get(std::string_view name) {
  return Cached(Caches().plain, name, [&] {
    auto m = std::make_shared<engine::Material>();
    m->name = std::string(name);
    m->baseColor = ColorOf(name);
    return m;
  });
}

engine::MaterialRef Palette::Outlined(std::string_view name) {
  return Cached(Caches().outlined, name, [&] { return OutlinedOf(*Get(name)); });
}

engine::MaterialRef Palette::OutlinedOf(const engine::Material& material) {
  auto m = std::make_shared<engine::Material>(material);
  m->name = material.name + " (selected)";
  // Keeps 40% of the base colour and takes 60% of a warm yellow: wood at (0.67, 0.47, 0.31)
  // becomes about (0.87, 0.72, 0.34). Alpha is set to 1, so even a translucent material gets an
  // opaque twin.
  m->baseColor = glm::vec4(glm::mix(glm::vec3(material.baseColor), glm::vec3(1.0f, 0.88f, 0.35f), 0.6f), 1.0f);
  m->emissive = 0.5f;
  m->outline = true;
  return m;
}

glm::vec4 Palette::PreferenceColor(IconsInfo::EPreference preference) {
  switch (preference) {
    case IconsInfo::EPreference::None: return Rgb(240, 235, 225);
    case IconsInfo::EPreference::Aromaterapy: return Rgb(170, 130, 210);
    case IconsInfo::EPreference::Feet_Massage: return Rgb(110, 180, 120);
    case IconsInfo::EPreference::Head_Massage: return Rgb(100, 160, 220);
    case IconsInfo::EPreference::Honey_Massage: return Rgb(240, 180, 60);
    case IconsInfo::EPreference::Vip: return Rgb(230, 60, 90);
  }
  // Reached for a value outside the cases above; with no default label, a compiler can warn when a
  // new preference has no case.
  return Rgb(200, 200, 200);
}

engine::MaterialRef Palette::Ghost(IconsInfo::EPreference preference) {
  std::string key(ToString(preference));
  return Cached(Caches().ghosts, key, [&] {
    auto m = std::make_shared<engine::Material>();
    m->name = "ghost " + key;
    glm::vec4 c = PreferenceColor(preference);
    m->baseColor = glm::vec4(glm::vec3(c), 0.35f);
    m->emissive = 0.2f;
    return m;
  });
}

std::string Palette::SmallIcon(IconsInfo::EPreference preference) {
  return "icon_small_" + std::string(ToString(preference));
}

std::string Palette::BigIcon(IconsInfo::EPreference preference) {
  // A plain table shows no badge: its big icon is empty on purpose.
  if (preference == IconsInfo::EPreference::None) return {};
  return "icon_big_" + std::string(ToString(preference));
}

IconDataAssetRef Palette::Icons() {
  IconDataAssetRef& icons = Caches().icons;
  if (icons) return icons;
  icons = [] {
    auto asset = std::make_shared<IconDataAsset>();
    // Counts from 0 to Vip inclusive, which relies on Vip being the last enumerator and on values
    // without gaps; a preference placed after Vip would get no record.
    for (int i = 0; i <= static_cast<int>(IconsInfo::EPreference::Vip); ++i) {
      auto p = static_cast<IconsInfo::EPreference>(i);
      IconsInfo info;
      info.Preference = p;
      info.SmallIcon = SmallIcon(p);
      info.BigIcon = BigIcon(p);
      asset->list.push_back(info);
    }
    return IconDataAssetRef(asset);
  }();
  return icons;
}

}  // namespace Content
