#pragma once
// The version lines the shader sources are compiled under. The sources are
// written once, in the subset GLSL 3.30 core shares with GLSL ES 3.00; only
// this prefix differs between a desktop context and an ES one (a phone, a
// browser, or --gles). ES has no default float precision in the fragment
// stage, and a uniform both stages declare must agree on it, so both get
// highp.

namespace App::ShaderDialect {

inline constexpr const char* kDesktop = "#version 330 core\n";
inline constexpr const char* kEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// ImGui's OpenGL 3 backend takes the version line alone.
inline constexpr const char* kDesktopImGui = "#version 330 core";
inline constexpr const char* kEsImGui = "#version 300 es";

}  // namespace App::ShaderDialect
