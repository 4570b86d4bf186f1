/* The example of the C library in the README, as a user compiles it (tests/api/install_test.sh). */
#include <stdio.h>
#include <veldoran.h>

int main(void) {
    int h = veld_open("R134a");                     /* any name the command line takes */
    double v[4], q;
    if (veld_state(h, "P,T", 1.0, 40.0, "si-mass", "D,H,S,VIS", v, &q) == VELD_FOUND)
        printf("D %.4f kg/m3  H %.3f kJ/kg  S %.4f kJ/kg-K  VIS %.4g Pa-s\n", v[0], v[1], v[2], v[3]);
    if (veld_state(h, "T,x", 120.0, 0.5, "si-mass", "P", v, &q) != VELD_FOUND)
        printf("%s\n", veld_message());            /* 120 C is above the critical temperature 101.03 C ... */
    veld_close(h);
    return 0;
}
