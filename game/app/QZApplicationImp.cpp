#include "game/app/QZApplicationImp.h"
