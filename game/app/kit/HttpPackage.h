#pragma once
#include <string>

#include "game/app/kit/StringConvertPackege.h"

/// A request or a reply of the HTTP manager, named by its API.
class HttpPackage : public StringConvertPackege {
public:
    /// Appended to the manager's base address to make the request's URL.
    virtual std::string MessageAPI() const { return "Unknown"; }
};
