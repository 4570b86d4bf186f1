#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/console_feed.h"
#include "fluid/idgas.h"
#include "fluid/state.h"
#include "state/settings.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

// A fluid with round constants and Cp0/R = 2.5 (a monatomic gas).
void set_fluid(double wm) {
    const int i = FS.IFLUID = 1;
    FS.WM[i] = wm;
    FS.R[i] = 0.0083144598;
    FS.TC[i] = 150.0;
    FS.PC[i] = 4.9;
    FS.DC[i] = 13.4;
    FS.ICPTYP[i] = 1;
    FS.NCP[i] = 1;
    FS.CPEXP[i][1] = 0.0;
    FS.CPCOF[i][1] = 2.5;
    IDGRESET();
}

struct FactorCase {
    std::string UiSettings::*name;
    const char* unit;
    double UiSettings::*factor;
    double expected;  // with WM = 40, TC = 150, PC = 4.9, DC = 13.4, R = 0.0083144598
    double UiSettings::*offset;
    double expected_offset;
};

// Factors as the customary definitions give them (inch 0.0254 m, lbm 0.45359237 kg, Btu 1055.06 J ...).
const FactorCase factor_cases[] = {
    {&UiSettings::TUNIT, "K", &UiSettings::TFAC, 1, &UiSettings::TOFF, 0},
    {&UiSettings::TUNIT, "C", &UiSettings::TFAC, 1, &UiSettings::TOFF, 273.15},
    {&UiSettings::TUNIT, "R", &UiSettings::TFAC, 5.0 / 9.0, &UiSettings::TOFF, 0},
    {&UiSettings::TUNIT, "F", &UiSettings::TFAC, 5.0 / 9.0, &UiSettings::TOFF, 459.67},
    {&UiSettings::TUNIT, "T/Tc", &UiSettings::TFAC, 150, &UiSettings::TOFF, 0},
    {&UiSettings::PUNIT, "MPa", &UiSettings::PFAC, 1, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "psia", &UiSettings::PFAC, 0.006894757293168362, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "P/Pc", &UiSettings::PFAC, 4.9, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "bar", &UiSettings::PFAC, 0.1, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "mmHg", &UiSettings::PFAC, 0.0001333224, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "atm", &UiSettings::PFAC, 0.101325, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "MPa gage", &UiSettings::PFAC, 1, &UiSettings::POFF, 0.101325},
    {&UiSettings::PUNIT, "psig", &UiSettings::PFAC, 0.006894757293168362, &UiSettings::POFF, 14.695948775513449},
    {&UiSettings::PUNIT, "bar gage", &UiSettings::PFAC, 0.1, &UiSettings::POFF, 1.01325},
    {&UiSettings::PUNIT, "mmHg gage", &UiSettings::PFAC, 0.0001333224, &UiSettings::POFF, 759.99982},
    {&UiSettings::PUNIT, "atm gage", &UiSettings::PFAC, 0.101325, &UiSettings::POFF, 1},
    {&UiSettings::PUNIT, "kPa", &UiSettings::PFAC, 0.001, &UiSettings::POFF, 0},
    {&UiSettings::PUNIT, "Pa", &UiSettings::PFAC, 1e-6, &UiSettings::POFF, 0},
    {&UiSettings::DUNIT, "mol/dm3", &UiSettings::DFAC, 1, nullptr, 0},
    {&UiSettings::DUNIT, "kg/m3", &UiSettings::DFAC, 1.0 / 40, nullptr, 0},
    {&UiSettings::DUNIT, "lbm/ft3", &UiSettings::DFAC, 16.018463373960145 / 40, nullptr, 0},
    {&UiSettings::DUNIT, "D/Dc", &UiSettings::DFAC, 13.4, nullptr, 0},
    {&UiSettings::VUNIT, "dm3/mol", &UiSettings::VFAC, 1, nullptr, 0},
    {&UiSettings::VUNIT, "m3/kg", &UiSettings::VFAC, 40, nullptr, 0},
    {&UiSettings::VUNIT, "ft3/lbm", &UiSettings::VFAC, 0.06242796057614459 * 40, nullptr, 0},
    {&UiSettings::VUNIT, "V/Vc", &UiSettings::VFAC, 1.0 / 13.4, nullptr, 0},
    {&UiSettings::EUNIT, "J/mol", &UiSettings::EFAC, 1, nullptr, 0},
    {&UiSettings::EUNIT, "kJ/kg", &UiSettings::EFAC, 40, nullptr, 0},
    {&UiSettings::EUNIT, "Btu/lbm", &UiSettings::EFAC, 2.3260091434077697 * 40, nullptr, 0},
    {&UiSettings::EUNIT, "/RTc", &UiSettings::EFAC, 1000 * 0.0083144598 * 150, nullptr, 0},
    {&UiSettings::EUNIT, "kcal/kg", &UiSettings::EFAC, 4.184 * 40, nullptr, 0},
    {&UiSettings::SUNIT, "J/mol-K", &UiSettings::SFAC, 1, nullptr, 0},
    {&UiSettings::SUNIT, "kJ/kg-K", &UiSettings::SFAC, 40, nullptr, 0},
    {&UiSettings::SUNIT, "Btu/lbm-R", &UiSettings::SFAC, 4.186816458133985 * 40, nullptr, 0},
    {&UiSettings::SUNIT, "/R", &UiSettings::SFAC, 8.3144598, nullptr, 0},
    {&UiSettings::SUNIT, "kcal/kg-K", &UiSettings::SFAC, 4.184 * 40, nullptr, 0},
    {&UiSettings::WUNIT, "m/s", &UiSettings::WFAC, 1, nullptr, 0},
    {&UiSettings::WUNIT, "ft/s", &UiSettings::WFAC, 0.3048, nullptr, 0},
    // Ideal monatomic gas at TC: w = sqrt(5/3 R T / M) = sqrt(5/3 x 207.861495 x 150) m/s at 40 g/mol, 150 K.
    {&UiSettings::WUNIT, "---", &UiSettings::WFAC, 227.959149, nullptr, 0},
    {&UiSettings::VSUNIT, "Pa-s", &UiSettings::VSFAC, 1, nullptr, 0},
    {&UiSettings::VSUNIT, "kg/m-s", &UiSettings::VSFAC, 1, nullptr, 0},
    {&UiSettings::VSUNIT, "g/cm-s", &UiSettings::VSFAC, 0.1, nullptr, 0},
    {&UiSettings::VSUNIT, "poise", &UiSettings::VSFAC, 0.1, nullptr, 0},
    {&UiSettings::VSUNIT, "c-poise", &UiSettings::VSFAC, 0.001, nullptr, 0},
    {&UiSettings::VSUNIT, "u-poise", &UiSettings::VSFAC, 1e-7, nullptr, 0},
    {&UiSettings::VSUNIT, "lbm/ft-s", &UiSettings::VSFAC, 1.4881639435695542, nullptr, 0},
    {&UiSettings::VSUNIT, "lbf-s/ft2", &UiSettings::VSFAC, 47.88025898033585, nullptr, 0},
    {&UiSettings::VSUNIT, "lbm/ft-hr", &UiSettings::VSFAC, 0.000413378873213765, nullptr, 0},
    {&UiSettings::TCUNIT, "mW/m-K", &UiSettings::TCFAC, 1, nullptr, 0},
    {&UiSettings::TCUNIT, "W/m-K", &UiSettings::TCFAC, 1000, nullptr, 0},
    {&UiSettings::TCUNIT, "kg-m/s3-K", &UiSettings::TCFAC, 1000, nullptr, 0},
    {&UiSettings::TCUNIT, "g-cm/s3-K", &UiSettings::TCFAC, 0.01, nullptr, 0},
    {&UiSettings::TCUNIT, "cal/s-cm-K", &UiSettings::TCFAC, 418400, nullptr, 0},
    {&UiSettings::TCUNIT, "lbm-ft/s3-F", &UiSettings::TCFAC, 248.8589178768, nullptr, 0},
    {&UiSettings::TCUNIT, "lbf/s-F", &UiSettings::TCFAC, 8006.798907468899, nullptr, 0},
    {&UiSettings::TCUNIT, "Btu/hr-ftF", &UiSettings::TCFAC, 1730.7414698162736, nullptr, 0},
    {&UiSettings::STUNIT, "N/m", &UiSettings::STFAC, 1, nullptr, 0},
    {&UiSettings::STUNIT, "dyne/cm", &UiSettings::STFAC, 0.001, nullptr, 0},
    {&UiSettings::STUNIT, "lbf/ft", &UiSettings::STFAC, 14.593902937206366, nullptr, 0},
};

TEST(Units, EveryFactorAndOffset) {
    set_fluid(40.0);
    for (const FactorCase& c : factor_cases) {
        SETUNITS(1);
        UI.*c.name = c.unit;
        FACT();
        // The reduced speed and the mmHg gauge offset are known to the digits written above.
        const double tol = std::string(c.unit) == "---" || std::string(c.unit) == "mmHg gage" ? 1e-8 : 1e-12;
        EXPECT_NEAR(UI.*c.factor, c.expected, tol * std::fabs(c.expected)) << c.unit;
        if (c.offset) {
            EXPECT_NEAR(UI.*c.offset, c.expected_offset, tol * (1 + c.expected_offset)) << c.unit;
        }
    }
}

TEST(Units, TemperaturesAndGaugePressuresConvertBothWays) {
    set_fluid(40.0);
    struct {
        const char* unit;
        double user, internal;
    } T[] = {{"F", 32, 273.15}, {"C", 0, 273.15}, {"R", 491.67, 273.15}, {"K", 273.15, 273.15}};
    for (const auto& c : T) {
        SETUNITS(1);
        UI.TUNIT = c.unit;
        FACT();
        EXPECT_NEAR((c.user + UI.TOFF) * UI.TFAC, c.internal, 1e-12) << c.unit;
        EXPECT_NEAR(c.internal / UI.TFAC - UI.TOFF, c.user, 1e-10) << c.unit;
    }
    for (const char* unit : {"psig", "MPa gage", "atm gage", "bar gage", "mmHg gage"}) {
        SETUNITS(1);
        UI.PUNIT = unit;
        FACT();
        EXPECT_NEAR((0 + UI.POFF) * UI.PFAC, 0.101325, 1e-9) << unit;
        EXPECT_NEAR(0.101325 / UI.PFAC - UI.POFF, 0.0, 1e-9) << unit;
    }
}

TEST(Units, FixedSystemsAndAFluidChange) {
    set_fluid(40.0);
    UI.USYS = "2";
    UNITS(0);
    EXPECT_EQ(UI.TUNIT, "C");
    EXPECT_EQ(UI.DUNIT, "kg/m3");
    EXPECT_EQ(UI.CUNIT, "m6/kg2");
    EXPECT_DOUBLE_EQ(UI.DFAC, 1.0 / 40);
    set_fluid(20.0);  // another fluid: the same names, new factors
    UNITS(0);
    EXPECT_DOUBLE_EQ(UI.DFAC, 1.0 / 20);
    UI.USYS = "4";
    UNITS(0);
    EXPECT_EQ(UI.CUNIT, "Dc/D2");
    EXPECT_EQ(UI.STUNIT, "dyne/cm");
    EXPECT_DOUBLE_EQ(UI.TFAC, 150.0);
    UI.USYS = "3";
    UNITS(0);
    EXPECT_EQ(UI.VSUNIT, "lbm/ft-s");
    EXPECT_EQ(UI.PUNIT, "psia");
}

TEST(Units, UnsetOrUnknownSystemFallsBackToSiMolar) {
    set_fluid(40.0);
    for (const char* usys : {"", "7", "x"}) {
        ConsoleFeed feed("\n");
        UI.USYS = usys;
        UI.PFAC = -1;
        UNITS(0);
        EXPECT_EQ(UI.USYS, "1") << usys;
        EXPECT_EQ(UI.PUNIT, "MPa");
        EXPECT_EQ(UI.PFAC, 1.0);
        EXPECT_NE(feed.screen().find(" UNITS:  OPTSET NOT SET\n"), std::string::npos);
    }
}

TEST(Units, UnknownNameKeepsItsFactorAndSaysSo) {
    set_fluid(40.0);
    SETUNITS(1);
    UI.TUNIT = "C";
    FACT();
    UI.TUNIT = "k";  // names are case-sensitive
    UI.TFAC = 7.0;
    ConsoleFeed feed("\n");
    FACT();
    EXPECT_EQ(UI.TFAC, 7.0);
    EXPECT_EQ(UI.TOFF, 273.15);
    EXPECT_NE(feed.screen().find(" Temperature units do not exist.\n"), std::string::npos);
    EXPECT_EQ(feed.unread(), "");  // the pause took its line
}

TEST(Units, MenuKeysAreTheWholeTwoCharacters) {
    set_fluid(40.0);
    FS.SCREEN = false;
    struct {
        const char* keys;
        const char* usys;
        const char* tunit;
    } cases[] = {
        {"1\n", "1", "K"}, {"s\n", "1", "K"},    {"2\n", "2", "C"},
        {"e\n", "3", "F"}, {"R\n", "4", "T/Tc"}, {"1x\n3\n", "3", "F"},  // "1x" is no key: the menu again
        {"q\n", "9", "?"},                                               // nothing changes
    };
    for (const auto& c : cases) {
        UI.USYS = "9";
        UI.TUNIT = "?";
        ConsoleFeed feed(c.keys);
        UNITS(1);
        EXPECT_EQ(UI.USYS, c.usys) << c.keys;
        EXPECT_EQ(UI.TUNIT, c.tunit) << c.keys;
    }
}

TEST(Units, CustomMenu) {
    set_fluid(40.0);
    FS.SCREEN = false;
    SETUNITS(4);
    UI.USYS = "4";
    {
        ConsoleFeed feed("5\n\n");  // leaving at once: the names stay, the system becomes custom
        UNITS(1);
        EXPECT_EQ(UI.USYS, "5");
        EXPECT_EQ(UI.DUNIT, "D/Dc");
        EXPECT_DOUBLE_EQ(UI.DFAC, 13.4);
    }
    {
        // Density kg/m3 brings its virial labels; pressure gauge entry 8 is psig; speed ft/s by its letter.
        ConsoleFeed feed("c\n3\n2\n2\n8\ns\n2\n0\n");
        UNITS(1);
        EXPECT_EQ(UI.DUNIT, "kg/m3");
        EXPECT_EQ(UI.BUNIT, "m3/kg");
        EXPECT_EQ(UI.CUNIT, "m6/kg2");
        EXPECT_EQ(UI.PUNIT, "psig");
        EXPECT_EQ(UI.WUNIT, "ft/s");
        EXPECT_DOUBLE_EQ(UI.DFAC, 1.0 / 40);
        EXPECT_DOUBLE_EQ(UI.POFF, 0.101325 / 0.006894757293168362);
        const std::string s = feed.screen();
        EXPECT_NE(s.find("  (3)  Density                    ===>  D/Dc\n"), std::string::npos);
        EXPECT_NE(s.find(" DENSITY MENU\n  The current units are D/Dc\n\n    (1)    mol/dm3\n"), std::string::npos);
        EXPECT_NE(s.find("    (9)    bar gage\n    (10)   mmHg gage\n    (11)   atm gage\n"), std::string::npos);
    }
    {
        // An empty density entry, a number out of the menu, a word: nothing changes; "Te" ends the menu.
        ConsoleFeed feed("5\n3\n5\n3\nabc\n\n99\n-1\nTe\n");
        UNITS(1);
        EXPECT_EQ(UI.DUNIT, "kg/m3");
        EXPECT_EQ(UI.BUNIT, "m3/kg");
        EXPECT_EQ(UI.USYS, "5");
        EXPECT_NE(feed.screen().find(" YOU MUST SELECT A NUMBER IN THIS MENU\n"), std::string::npos);
        EXPECT_EQ(feed.unread(), "");
    }
}

// The virial labels follow the density unit, the one their values are converted with, whichever volume unit is
// chosen before or after it.
TEST(Units, VirialLabelsFollowTheDensityUnit) {
    set_fluid(40.0);
    FS.SCREEN = false;
    const char* labels[4][2] = {
        {"dm3/mol", "dm6/mol2"}, {"m3/kg", "m6/kg2"}, {"ft3/lbm", "ft6/lbm2"}, {"Dc/D", "(Dc/D)2"}};
    for (int d = 1; d <= 4; ++d)
        for (int v = 1; v <= 4; ++v)
            for (bool volume_first : {false, true}) {
                SETUNITS(1);
                const std::string density = "3\n" + std::to_string(d) + "\n", volume = "4\n" + std::to_string(v) + "\n";
                ConsoleFeed feed("5\n" + (volume_first ? volume + density : density + volume) + "0\n");
                UNITS(1);
                EXPECT_EQ(UI.BUNIT, labels[d - 1][0]) << d << " " << v << volume_first;
                EXPECT_EQ(UI.CUNIT, labels[d - 1][1]) << d << " " << v << volume_first;
            }
}

// The pressure sub-menu offers kPa and Pa after the gauge pressures, as entries 12 and 13; 14 changes nothing.
TEST(Units, KilopascalAndPascalInTheCustomMenu) {
    set_fluid(40.0);
    FS.SCREEN = false;
    SETUNITS(1);
    UI.USYS = "1";
    {
        ConsoleFeed feed("5\n2\n12\n0\n");
        UNITS(1);
        EXPECT_EQ(UI.PUNIT, "kPa");
        EXPECT_EQ(UI.USYS, "5");
        EXPECT_DOUBLE_EQ(UI.PFAC, 0.001);
        EXPECT_DOUBLE_EQ(UI.POFF, 0.0);
        EXPECT_NE(
            feed.screen().find("    (11)   atm gage\n    (12)   kPa\n    (13)   Pa\n\n  Select the units desired"),
            std::string::npos)
            << feed.screen();
    }
    {
        ConsoleFeed feed("5\n2\n13\n2\n14\n0\n");
        UNITS(1);
        EXPECT_EQ(UI.PUNIT, "Pa");
        EXPECT_DOUBLE_EQ(UI.PFAC, 1e-6);
    }
    // As the command line sets them: any letter case, the density with its virial labels; a unit of another
    // quantity is refused and changes nothing.
    EXPECT_TRUE(CUSTOMUNIT(2, "KPA"));
    EXPECT_EQ(UI.PUNIT, "kPa");
    EXPECT_TRUE(CUSTOMUNIT(3, "kg/m3"));
    EXPECT_EQ(UI.BUNIT, "m3/kg");
    EXPECT_EQ(UI.CUNIT, "m6/kg2");
    EXPECT_FALSE(CUSTOMUNIT(1, "kPa"));
    EXPECT_EQ(UI.TUNIT, "K");
    EXPECT_FALSE(CUSTOMUNIT(11, "K"));
    const std::vector<std::string> p = CUSTOMUNITS(2);
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(p[11], "kPa");
    EXPECT_EQ(p[12], "Pa");
}

}  // namespace
