#pragma once
#include <memory>

#include "game/app/kit/HttpPackage.h"
#include "game/app/kit/HttpRevPackage.h"

/// A request. A concrete request names its API and the reply package that belongs to it.
class HttpSendPackage : public HttpPackage {
public:
    /// The reply the converter fills when this request is answered; none in the base.
    virtual std::shared_ptr<HttpRevPackage> RelevantRevPackage() const { return nullptr; }
};
