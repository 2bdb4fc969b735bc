#pragma once
#include "game/app/kit/StringConvertPackege.h"

/// Fields shared by several requests, carried beside them.
class HttpPublicPackage : public StringConvertPackege {};
