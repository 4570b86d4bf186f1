#include "ui/veldoran.h"

int main() {
    VELDORAN();
    return 0;
}
