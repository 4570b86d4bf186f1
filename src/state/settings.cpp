#include "state/settings.h"

UiSettings UI;
