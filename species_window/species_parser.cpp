#include "species_window/species_parser.h"

QString ParseSpecies(const QString&, double& mass, const IsotopeTable&) {
  mass = 0.0;
  return {};
}
