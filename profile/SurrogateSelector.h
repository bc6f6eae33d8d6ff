#pragma once
// Tells the serialiser which surrogate stands in for a runtime type that is
// not a plain record. The selector does not own the surrogates it holds.

#include "profile/ColorSerializationSurrogate.h"

namespace Profile {

class SurrogateSelector {
 public:
  // Registers the surrogate for the colour type; a later call replaces it.
  void AddColorSurrogate(const Surrogates::ColorSerializationSurrogate* surrogate) { color_ = surrogate; }

  // The colour surrogate, or null before one is registered.
  const Surrogates::ColorSerializationSurrogate* ColorSurrogate() const { return color_; }

 private:
  const Surrogates::ColorSerializationSurrogate* color_ = nullptr;  // not owned
};

}  // namespace Profile
