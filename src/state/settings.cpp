#include "state/settings.h"

#include "fluid/state.h"

UiSettings UI;

void SETDEFAULTS() {
    UI.USYS = "1";
    UI.OUTFIL = "nul";
    UI.TFMTID = "(17X,'Ideal Gas Thermodynamic Properties of ',A25)";
    UI.TFMTRE = "(22X,'Thermodynamic Properties of ',A25)";
    UI.HFMTSC = "(1X,78('='),/,2(A79,/),1X,78('='))";
    UI.TITLES = true;
    FS.IOUT = 1;
    UI.SLOT = 1;
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (int k : {1, 2, 3, 6, 7, 8, 10}) UI.IDISP[k] = 1;
    FS.REFFIL[UI.SLOT].clear();
    FS.FLNAME[UI.SLOT].clear();
}
