/*
 * Keeps the renderer that BasicPlace returns for the chosen look.
 */
#include "spa/Massagist.h"

#include "spa/BasicPlace.h"

namespace Spa {

void Massagist::Visualize() { modelRenderer = BasicPlace::RandomSelectModel(baseVisualisationList); }

}  // namespace Spa
