/* The README's example of the C library: R134a at 1 MPa and 40 C, and a state it refuses. */
#include <stdio.h>
#include <veldoran.h>

int main(void) {
    int h = veld_open("R134a");
    if (!h) {
        fprintf(stderr, "%s\n", veld_message());
        return 1;
    }
    double v[4], q;
    int st = veld_state(h, "P,T", 1.0, 40.0, "si-mass", "D,H,S,VIS", v, &q);
    if (st != VELD_FOUND) return 1;
    printf("D %.4f kg/m3  H %.3f kJ/kg  S %.4f kJ/kg-K  VIS %.4g Pa-s\n", v[0], v[1], v[2], v[3]);
    st = veld_state(h, "T,x", 120.0, 0.5, "si-mass", "P", v, &q);
    printf("status %d: %s\n", st, veld_message());
    veld_close(h);
    return st == VELD_OUT_OF_RANGE ? 0 : 1;
}
