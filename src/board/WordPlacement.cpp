#include "board/WordPlacement.h"
