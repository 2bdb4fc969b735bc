#pragma once
#include "game/app/kit/HttpPackage.h"

/// A reply, filled by the data converter from the response.
class HttpRevPackage : public HttpPackage {};
