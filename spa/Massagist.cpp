#include "spa/Massagist.h"

#include "spa/BasicPlace.h"

void Massagist::Visualize() { modelRenderer = BasicPlace::RandomSelectModel(baseVisualisationList); }
