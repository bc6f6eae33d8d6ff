#pragma once

#include <cstdint>

namespace Audio {

// What an event is for. Nothing reads it yet; authors tag their events.
enum class AudioEventType : std::int32_t { Sound = 0, Music = 1, Ambient = 2, Speech = 3 };

}  // namespace Audio
