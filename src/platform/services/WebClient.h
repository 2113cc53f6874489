#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/WebRequest.h"
#include "platform/services/WebTransport.h"

namespace swish {

// The HTTP client: GET and form POST, answered asynchronously. A
// process-wide component (created on first use, kept across scenes) whose
// Update drives the transport once per frame, before routines resume.
class WebClient : public Component {
public:
    static Ref<WebClient> instance;
    // The instance, creating the "WebClient" object when there is none.
    static WebClient& Shared();

    // Seconds; a request that takes longer ends as a transport failure.
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 20;
    // A game answer is a few KB; a longer one (unpacked size) is refused
    // as a transport failure, so a hostile server cannot fill memory.
    size_t maxAnswerBytes = 1024 * 1024;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // owner: the request is cancelled once that object is destroyed.
    WebRequest Get(const std::string& url, const Object* owner = nullptr);
    // Fields are sent as application/x-www-form-urlencoded.
    WebRequest Post(const std::string& url, const WebFields& fields, const Object* owner = nullptr);
    // With extra request headers (names and values free of line breaks;
    // a header holding a line break is left out).
    WebRequest Get(const std::string& url, const WebFields& headers, const Object* owner);
    WebRequest Post(const std::string& url, const WebFields& fields, const WebFields& headers, const Object* owner);
    int activeRequests() const { return static_cast<int>(active_.size()); }

    // Percent-encodes everything but RFC 3986's unreserved characters.
    static std::string Escape(const std::string& value);
    // base + "?" (or "&") + name=value pairs, values and names escaped.
    static std::string BuildUrl(const std::string& base, const WebFields& query);
    static std::string EncodeForm(const WebFields& fields);

    // Stops a transfer; it completes at once as a transport failure.
    void CancelTransfer(WebTransfer& transfer);
    // Replaces the transport (tests, the web build).
    void SetTransport(std::unique_ptr<WebTransport> transport);

private:
    WebRequest StartTransfer(std::shared_ptr<WebTransfer> t, const Object* owner);
    void CancelAll();
    WebTransport& transport();
    std::unique_ptr<WebTransport> transport_;
    std::vector<std::shared_ptr<WebTransfer>> active_;
};

}  // namespace swish
