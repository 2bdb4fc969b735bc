#pragma once
#include "game/app/shell/QZApplicationAndroidTrialImp.h"

/// The build's choice of shell variant; the application derives from it.
class QZApplicationImp : public QZApplicationAndroidTrialImp {};
