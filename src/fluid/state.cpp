#include "fluid/state.h"

FluidState FS;

void CLRBOUNDS(int slot) {
    double* fields[] = {
        FS.DLTRP,  FS.DVTRP,  FS.PLTRP,  FS.PVTRP,  FS.HLTRP,  FS.HVTRP,  FS.SLTRP,  FS.SVTRP,  FS.TLIQL,
        FS.PLIQL,  FS.HLIQL,  FS.SLIQL,  FS.TMELTH, FS.PMELTH, FS.DMELTH, FS.HMELTH, FS.SMELTH, FS.PMELTL,
        FS.DMELTL, FS.HMELTL, FS.SMELTL, FS.TDHPH,  FS.HDHPH,  FS.SDHPH,  FS.DTHPH,  FS.HTHPH,  FS.STHPH,
        FS.DMINTH, FS.DMINTL, FS.TCEQ,   FS.DCEQ,   FS.PCEQ,   FS.TDLMX,  FS.DLMX,
    };
    for (double* f : fields) f[slot] = 0.0;
    FS.MELTOK[slot] = false;
}
