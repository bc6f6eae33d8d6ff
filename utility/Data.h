#pragma once
// The value record of one two-value event (SignalsFramework::Subject<T, T1>):
// the first value, then the second.

namespace SignalsFramework {

template <class T, class T1>
struct Data {
  T X1;   // the first value raised
  T1 X2;  // the second value raised
};

}  // namespace SignalsFramework
