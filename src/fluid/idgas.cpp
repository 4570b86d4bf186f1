#include "fluid/idgas.h"
void IDGAS(int, double, double& RESULT) { RESULT = 0; }
void IDGNH3(int, double, double& RESULT) { RESULT = 0; }
void IDGHYD(int, double, double& RESULT) { RESULT = 0; }
void IDGRESET() {}
