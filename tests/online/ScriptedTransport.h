#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/WebTransport.h"

namespace swish {

// One request as the scripted server saw it.
struct ScriptedRequest {
    bool post = false;
    std::string url;
    std::string path;  // after the game's base path: "/login"
    std::string body;
    WebFields query;   // decoded, in order
    WebFields form;    // decoded, in order (POST)
    WebFields headers;
    double realTime = 0;  // Time::unscaledTime() when sent
    double gameTime = 0;  // Time::time() when sent

    std::string Param(const std::string& name) const;  // query, then form; "" when absent
    std::string Header(const std::string& name) const;
    std::vector<std::string> QueryNames() const;
};

// A game server made of scripted answers: each request is answered in the
// frame after it was sent by the route of its path; a path without a route
// is a lost connection.
class ScriptedTransport : public WebTransport {
public:
    using Reply = std::function<WebResult(const ScriptedRequest&)>;
    std::map<std::string, Reply> routes;
    std::vector<ScriptedRequest> requests;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Poll() override;
    void Cancel(WebTransfer& transfer) override;

    std::vector<ScriptedRequest> To(const std::string& path) const;

    static WebResult Json(const std::string& body, long status = 200);
    static WebResult Down();
    static std::string Decode(const std::string& text);
    static WebFields DecodeFields(const std::string& encoded);

private:
    std::vector<std::pair<std::shared_ptr<WebTransfer>, ScriptedRequest>> pending_;
};

}  // namespace swish
