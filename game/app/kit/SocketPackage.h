#pragma once
#include "game/app/kit/INetPackage.h"

/// A message of a socket connection.
class SocketPackage : public INetPackage {};
