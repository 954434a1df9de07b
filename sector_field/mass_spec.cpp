/*
 * Evaluates the magnetic-sector relation in three directions (radius, mass and field), each as a
 * fixed sequence of square roots, products and one division. It adds wrappers at the fixed voltage
 * and a linear deflection-voltage conversion.
 */
#include "sector_field/mass_spec.h"

#include <cmath>

namespace MassSpec {

// Example: V = 8000, m = 100, B = 5000 gives sqrt(8000) ≈ 89.443, times 1439.7 ≈ 128770.6, times
// 10 ≈ 1287706, over 5000 ≈ 257.54 mm.
double VoltGaussMass2Radius(double V, double B, double m) {
  const double s = std::sqrt(V);
  const double p = s * RadiusFactor;
  const double t = std::sqrt(m);
  const double q = p * t;
  return q / B;
}

double VoltGaussRadius2Mass(double V, double B, double r) {
  const double p = B * r;
  const double s = std::sqrt(V);
  const double q = RadiusFactor * s;
  const double x = p / q;
  return Square(x);
}

double Square(double x) { return x * x; }

double VoltMassRadius2Gauss(double V, double m, double r) {
  const double s = std::sqrt(V);
  const double t = std::sqrt(m);
  const double p = s * t;
  const double q = p * RadiusFactor;
  return q / r;
}

double ns_GaussMass2Radius(double B, double m) { return VoltGaussMass2Radius(ns_Volt, B, m); }
double ns_GaussRadius2Mass(double B, double r) { return VoltGaussRadius2Mass(ns_Volt, B, r); }
double ns_MassRadius2Gauss(double m, double r) { return VoltMassRadius2Gauss(ns_Volt, m, r); }

// Example: 5.1 mm gives 5100 / 10.2 = 500 V.
double ns_mm2DeflVolt(double d) {
  const double p = d * 1000.0;
  return p / ns_mmPerKiloVolt;
}

}  // namespace MassSpec
