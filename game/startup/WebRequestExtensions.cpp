/*
 * Copies a header map into a request and hands the request to the client.
 */
#include "game/startup/WebRequestExtensions.h"

#include <utility>

// A value already stored under the same name is replaced; the request's other headers stay.
void WebRequestExtensions::SetRequestHeader(HttpRequest& request,
                                            const std::map<std::string, std::string>& headers) {
    for (const auto& [name, value] : headers)
        request.headers[name] = value;
}

Task<HttpResponse> WebRequestExtensions::SendWebRequest(HttpClient& client, HttpRequest request,
                                                        const std::map<std::string, std::string>& headers) {
    SetRequestHeader(request, headers);
    return client.Send(std::move(request));
}
