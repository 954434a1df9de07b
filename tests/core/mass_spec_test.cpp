// The window's numbers depend on the last bits of the sector-field relations: each expected value is the one
// double that the relation's fixed order of operations yields, compared exactly. Another order of the same
// operations gives another last digit on several of these inputs.
#include "sector_field/mass_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using namespace MassSpec;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct RelationCase {
  const char* name;
  double (*call)();
  double expected;
};
void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name; }

class Relation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(Relation, GivesExactlyTheExpectedDouble) {
  const double result = GetParam().call();
  EXPECT_EQ(result, GetParam().expected);
  // == does not tell +0 from -0.
  EXPECT_EQ(std::signbit(result), std::signbit(GetParam().expected));
}

template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AtFixedVoltage, Relation, ::testing::Values(
    RelationCase{"RadiusOfCarbon", +[] { return ns_GaussMass2Radius(1000, 12); }, 446.07472988278545},
    // 1439.7 * sqrt(V * m) / B would give ...719, the other associations ...715.
    RelationCase{"RadiusOfMass38", +[] { return ns_GaussMass2Radius(1000, 38); }, 793.7957995353717},
    RelationCase{"MassAtField2000", +[] { return ns_GaussRadius2Mass(2000, 500); }, 60.30676100207238},
    // (B r)^2 / (1439.7^2 V) would give ...586, ((B r) / 1439.7 / sqrt V)^2 ...5857.
    RelationCase{"MassOnDetector5", +[] { return ns_GaussRadius2Mass(3900, 528); }, 255.7190385004585},
    RelationCase{"FieldForIron", +[] { return ns_MassRadius2Gauss(56, 650); }, 1482.5100802475183},
    // sqrt(8000 * 45) is exactly 600, so only the order of sqrt V * sqrt m and the constant decides.
    RelationCase{"FieldForMass45", +[] { return ns_MassRadius2Gauss(45, 528); }, 1636.0227272727277},
    RelationCase{"DeflectionOneMm", +[] { return ns_mm2DeflVolt(1); }, 98.03921568627452},
    // (d / 10.2) * 1000 would give ...453.
    RelationCase{"DeflectionTenthMm", +[] { return ns_mm2DeflVolt(0.1); }, 9.803921568627452},
    // d * (1000 / 10.2) would give 50.00000000000001.
    RelationCase{"DeflectionExactly50", +[] { return ns_mm2DeflVolt(0.51); }, 50.0},
    RelationCase{"DeflectionExactly100", +[] { return ns_mm2DeflVolt(1.02); }, 100.0},
    RelationCase{"DeflectionNegative", +[] { return ns_mm2DeflVolt(-2.5); }, -245.0980392156863}),
    RowName<RelationCase>);

INSTANTIATE_TEST_SUITE_P(AtGivenVoltage, Relation, ::testing::Values(
    RelationCase{"Radius", +[] { return VoltGaussMass2Radius(10000, 1000, 12); }, 498.7267095313825},
    RelationCase{"Mass", +[] { return VoltGaussRadius2Mass(10000, 2000, 500); }, 48.24540880165791},
    RelationCase{"Field", +[] { return VoltMassRadius2Gauss(10000, 56, 650); }, 1657.4966583810597},
    RelationCase{"SquareOfTenth", +[] { return Square(0.1); }, 0.010000000000000002}),
    RowName<RelationCase>);

// No argument is tested: zeros and signs go through IEEE arithmetic as they are.
INSTANTIATE_TEST_SUITE_P(ZerosAndSigns, Relation, ::testing::Values(
    RelationCase{"ZeroFieldGivesInfiniteRadius", +[] { return ns_GaussMass2Radius(0, 12); }, kInf},
    RelationCase{"ZeroRadiusGivesInfiniteField", +[] { return ns_MassRadius2Gauss(45, 0); }, kInf},
    RelationCase{"ZeroFieldGivesZeroMass", +[] { return ns_GaussRadius2Mass(0, 528); }, 0.0},
    RelationCase{"NegativeFieldSquaredAway", +[] { return ns_GaussRadius2Mass(-3900, 528); },
                 255.7190385004585},
    RelationCase{"NegativeFieldGivesNegativeRadius", +[] { return ns_GaussMass2Radius(-1000, 12); },
                 -446.07472988278545},
    RelationCase{"NegativeRadiusGivesNegativeField", +[] { return ns_MassRadius2Gauss(45, -528); },
                 -1636.0227272727277},
    RelationCase{"NoDisplacementNoVoltage", +[] { return ns_mm2DeflVolt(0); }, 0.0},
    RelationCase{"ZeroVoltageGivesInfiniteMass", +[] { return VoltGaussRadius2Mass(0, 3900, 528); },
                 kInf},
    RelationCase{"ZeroVoltageGivesZeroRadius", +[] { return VoltGaussMass2Radius(0, 1000, 12); }, 0.0},
    RelationCase{"ZeroVoltageGivesZeroField", +[] { return VoltMassRadius2Gauss(0, 45, 528); }, 0.0}),
    RowName<RelationCase>);

// The three solutions undo each other only up to the last bits.
INSTANTIATE_TEST_SUITE_P(RoundTrip, Relation, ::testing::Values(
    RelationCase{"MassThroughField",
                 +[] { return ns_GaussRadius2Mass(ns_MassRadius2Gauss(45, 528), 528); },
                 45.000000000000014},
    RelationCase{"FieldThroughMass",
                 +[] { return ns_MassRadius2Gauss(ns_GaussRadius2Mass(3900, 528), 528); },
                 3899.9999999999995}),
    RowName<RelationCase>);

struct UndefinedCase {
  const char* name;
  double (*call)();
};
void PrintTo(const UndefinedCase& c, std::ostream* os) { *os << c.name; }

class UndefinedRelation : public ::testing::TestWithParam<UndefinedCase> {};

TEST_P(UndefinedRelation, GivesNaN) { EXPECT_TRUE(std::isnan(GetParam().call())); }

INSTANTIATE_TEST_SUITE_P(ZeroOverZero, UndefinedRelation, ::testing::Values(
    UndefinedCase{"ZeroFieldAndMass", +[] { return ns_GaussMass2Radius(0, 0); }},
    UndefinedCase{"ZeroRadiusAndMass", +[] { return ns_MassRadius2Gauss(0, 0); }},
    UndefinedCase{"ZeroVoltageFieldAndRadius", +[] { return VoltGaussRadius2Mass(0, 0, 528); }},
    UndefinedCase{"ZeroVoltageAndField", +[] { return VoltGaussMass2Radius(0, 0, 12); }},
    UndefinedCase{"ZeroVoltageAndRadius", +[] { return VoltMassRadius2Gauss(0, 45, 0); }}),
    RowName<UndefinedCase>);

}  // namespace
