#include "game/app/shell/QZApplicationImp.h"
