#include "state/load.h"

#include "eos/fundeq.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "solvers/bounds.h"

void READREF(int INDX, std::string& FNAME) {
    static const LoadSteps steps{FUNDRESET, TRNREFLOAD, SETBOUNDS};
    REFREAD(INDX, FNAME, steps);
}

void TRNREFLOAD(int slot) {
    if (slot != 1) return;
    std::string ref;
    for (const TransBlock& b : TRDATA[slot].blocks)
        if (!b.ref.empty()) ref = b.ref;
    if (ref.empty()) return;
    // The reference fluid's file is looked for beside the fluid's own when that was opened by a path, else as
    // every reference file is.
    const std::string& own = FS.REFFIL[slot];
    const size_t cut = own.rfind('/');
    const std::string path = cut == std::string::npos ? ref : own.substr(0, cut + 1) + ref;
    if (FS.REFFIL[REFSLOT] != path || FS.FLNAME[REFSLOT].empty()) {
        const std::string title = FS.TITLE;
        std::string name = path;
        READREF(-REFSLOT, name);
        FS.TITLE = title;
    }
    FS.IFLUID = slot;
}
