// Published equations reproduce the states computed from them: Setzmann-Wagner methane through the methane form
// and Schmidt-Wagner oxygen through the general form. The values are those of the fluid data files (STATES and
// EOS.STATES.hs_anchor), converted to MPa, mol/dm3, J/mol and J/(mol K).
#include <gtest/gtest.h>

#include <cmath>

#include "eos/props.h"
#include "eos_helpers.h"

using namespace eostest;

TEST(PublishedStates, SetzmannWagnerMethane) {
    load("eos_methane");
    ASSERT_EQ(FS.IEOS[1], 3);
    const Point points[] = {
        {"single-phase anchor", 209.62040000000002, 9.1252152, 7.085356490582595, 7942.292704874871, 46.20678736352271,
         1e-9, 1e-9, 1e-9},
        {"triple-point vapour", 90.6941, 0.015629694499289354, 0.011696066112170545, 7579.304080614051,
         84.8847254570935, 1e-8, 1e-6, 1e-6},
        // The liquid's pressure is too sensitive to the printed density for a check.
        {"triple-point liquid", 90.6941, 28.141914792659172, 0, -1152.195338748396, -11.389445537386989, 0, 1e-6, 1e-6},
    };
    for (const Point& p : points) check(p);
    // The critical pressure is published as 4.5992 MPa.
    EXPECT_NEAR(PFNDA(190.564, 10.139128), 4.5992, 0.5e-4);
    EXPECT_NEAR(PFNDA(190.564, 10.139128), 4.5992, 1e-6 * 4.5992);
}

TEST(PublishedStates, SchmidtWagnerOxygen) {
    load("eos_oxygen");
    ASSERT_EQ(FS.IEOS[1], 1);
    const Point points[] = {
        {"single-phase anchor", 170.0391, 12.267, 7.781961270045931, 2002.3555458509766, 139.0763230432039, 1e-9, 1e-9,
         1e-9},
        // The data give the vapour the liquid's pressure; the printed vapour density matches it to about 1e-5.
        {"triple-point vapour", 54.361000000000004, 0.0003237055833077057, 0.00014627764705809653, 1571.3656461933945,
         209.82060672241755, 2e-5, 1e-6, 1e-6},
        {"triple-point liquid", 54.361000000000004, 40.816430817738394, 0, -6195.443325255976, 66.94601640510697, 0,
         1e-6, 1e-6},
    };
    for (const Point& p : points) check(p);
    EXPECT_NEAR(PFNDA(154.581, 13.63), 5.043, 0.5e-3);
}
