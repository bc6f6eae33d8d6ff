#pragma once
// Reads the frame just drawn (before it is shown) and writes it as a PNG.

#include <filesystem>
#include <string>

#include "app/render/CanvasViewport.h"

namespace App::Screenshot {

// Writes the canvas rectangle of the back buffer to `file`; false with a
// message naming the file when it cannot be written.
bool WriteCanvas(const CanvasViewport& viewport, const std::filesystem::path& file, std::string& error);

// "screenshot-YYYYMMDD-HHMMSS.png" for the local time now.
std::string TimestampedName();

}  // namespace App::Screenshot
