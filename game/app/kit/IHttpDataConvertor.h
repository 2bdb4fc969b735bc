#pragma once
#include <map>
#include <memory>
#include <string>

class HttpRevPackage;
class HttpSendPackage;

/// Turns packages into request bodies and responses into packages, in whatever format the
/// server speaks. The HTTP manager needs one before its first request.
class IHttpDataConvertor {
public:
    virtual ~IHttpDataConvertor() = default;
    /// The request body's bytes.
    virtual std::string ConvertSendNetDataToBytes(const HttpSendPackage& package,
                                                  const std::map<std::string, std::string>& header) = 0;
    /// Fills the given reply (none when the request names no reply package) and returns it.
    virtual std::shared_ptr<HttpRevPackage>
    FillRevNetData(std::shared_ptr<HttpRevPackage> package, const std::string& text,
                   const std::map<std::string, std::string>& header) = 0;
};
