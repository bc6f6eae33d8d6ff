#include "app/render/Screenshot.h"

#include <epoxy/gl.h>

#include <cmath>
#include <ctime>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace App::Screenshot {

bool WriteCanvas(const CanvasViewport& viewport, const std::filesystem::path& file, std::string& error) {
  const auto x = static_cast<GLint>(std::lround(viewport.x));
  const auto y = static_cast<GLint>(std::lround(viewport.y));
  const auto width = static_cast<int>(std::lround(viewport.width));
  const auto height = static_cast<int>(std::lround(viewport.height));
  if (width <= 0 || height <= 0) {
    error = "cannot write " + file.string() + ": the window has no area to read";
    return false;
  }
  // RGBA bytes are the one read-back format OpenGL ES promises (an ES
  // context refuses RGB and leaves the buffer untouched); the PNG keeps RGB,
  // since the window's alpha means nothing on screen.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> pixels(count * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (std::size_t i = 0; i < count; ++i) {
    pixels[3 * i] = pixels[4 * i];
    pixels[3 * i + 1] = pixels[4 * i + 1];
    pixels[3 * i + 2] = pixels[4 * i + 2];
  }
  // OpenGL's rows run bottom-up, PNG's top-down.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(), width * 3) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::string TimestampedName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
  return name;
}

}  // namespace App::Screenshot
