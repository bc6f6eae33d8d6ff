#pragma once

namespace Utility {

// A range a value is drawn from, with the limits the authoring offers.
struct RangedFloat {
  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  float _rangeMin = 0.0f;
  float _rangeMax = 1.0f;
};

}  // namespace Utility
