// The magnetic-sector relation r * B = 1439.7 * sqrt(V * m): path radius r in mm, field B in gauss,
// accelerating voltage V in volts, ion mass m in u, singly charged ions. Each function is one fixed run of
// double arithmetic; the order of the operations decides the last bits of the results, and the window's
// numbers depend on them, so the order must not be "simplified".
#pragma once

namespace MassSpec {

inline constexpr double RadiusFactor = 1439.7;     // mm * gauss per sqrt(V * u)
inline constexpr double ns_Volt = 8000.0;          // the instrument's fixed accelerating voltage
inline constexpr double ns_mmPerKiloVolt = 10.2;   // mm of displacement per 1000 V of deflection voltage

// Radius in mm of the path of mass m in field B after acceleration by V.
double VoltGaussMass2Radius(double V, double B, double m);
// Mass in u that field B puts on radius r after acceleration by V.
double VoltGaussRadius2Mass(double V, double B, double r);
double Square(double x);
// Field in gauss that puts mass m on radius r after acceleration by V.
double VoltMassRadius2Gauss(double V, double m, double r);

// The same three at the fixed 8000 V.
double ns_GaussMass2Radius(double B, double m);
double ns_GaussRadius2Mass(double B, double r);
double ns_MassRadius2Gauss(double m, double r);

// Deflection voltage in volts for a displacement of d mm; linear through zero, keeps the sign.
double ns_mm2DeflVolt(double d);

}  // namespace MassSpec
