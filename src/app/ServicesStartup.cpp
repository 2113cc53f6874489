// Puts the process-wide services in place before the first scene: the ad
// facade and its simulated network, the analytics reporter, the web client,
// and the native bridge.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Browser.h"
#include "platform/services/GameSDKManager.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/WebClient.h"

namespace swish {
namespace {

// An empty string means the value is accepted; other text is the complaint. CheckSeconds and
// CheckFailurePattern answer the same way.
std::string CheckUnit(const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // Trailing text is refused, so "0.5x" fails although strtod reads 0.5 from it; "nan" fails
    // too, because both comparisons are false for it.
    return (end && *end == '\0' && d >= 0 && d <= 1) ? "" : "expects a number from 0 to 1";
}

std::string CheckSeconds(const std::string& v) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    return (end && *end == '\0' && d >= 0 && d <= 600) ? "" : "expects seconds from 0 to 600";
}

std::string CheckFailurePattern(const std::string& v) {
    // The empty pattern is tested on its own because find_first_not_of finds nothing wrong in it.
    if (v.empty() || v.find_first_not_of("ox") != std::string::npos)
        return "expects a pattern of o (fill) and x (fail), such as oox, not '" + v + "'";
    return "";
}

// Options that were not given leave the defaults of AdNetworkSettings in force. The settings reach
// the network before the AdController component is created, so whatever that component asks of the
// network already meets them.
void StartServices(Engine&, const AppOptions& o) {
    AdNetworkSettings ads;
    ads.seed = o.seed;
    ads.autoClose = o.headless;  // on desktop the player closes the overlay
    // No end check is made here or on the next two values; refusing malformed numbers is left to
    // the checkers registered with these options.
    if (o.Has("ad-fill-rate")) ads.fillRate = std::strtod(o.Get("ad-fill-rate").c_str(), nullptr);
    if (o.Has("ad-latency")) ads.loadLatency = std::strtod(o.Get("ad-latency").c_str(), nullptr);
    if (o.Has("ad-duration")) ads.showDuration = std::strtod(o.Get("ad-duration").c_str(), nullptr);
    ads.failurePattern = o.Get("ad-failures");
    AdNetwork::Get().Configure(ads);

    Browser::launch = !o.headless;
    if (o.Has("notification")) LocalNotifications::SetLaunchNotification(o.Get("notification"));

    GameObject::Create("EventController")->AddComponent<EventController>();
    GameObject::Create("AdController")->AddComponent<AdController>();
    WebClient::Shared();
    GameSDKManager::Get();
}

// One frame while 16 requests wait on a server that accepts the connection
// and never answers: the frame must cost about what an idle one does.
struct WebBench {
    std::string dir;
    int listener = -1;
    std::unique_ptr<Engine> engine;
    std::vector<WebRequest> requests;
    // The order matters: the requests go while the engine still exists, and the directory goes
    // last because it is the engine's data directory. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~WebBench() {
        requests.clear();
        engine.reset();
        if (listener >= 0) ::close(listener);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Each early return hands back an empty function, and the rig's destructor then frees whatever had
// been set up by that point.
std::function<void()> PrepareWebBench(const AppOptions&) {
    auto b = std::make_shared<WebBench>();
    std::string tmpl = (std::filesystem::temp_directory_path() / "swish-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so tmpl holds the real directory name
    // afterwards.
    if (!mkdtemp(tmpl.data())) return nullptr;
    b->dir = tmpl;
    b->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname writes the chosen port
    // back into the same struct for the URL below.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Nothing ever calls accept: the kernel completes the connections by itself, and the backlog
    // of 64 leaves room for the 16 requests.
    if (::bind(b->listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(b->listener, 64) != 0 ||
        ::getsockname(b->listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return nullptr;
    EngineOptions eo;
    eo.dataDir = b->dir;
    eo.headless = true;
    b->engine = std::make_unique<Engine>(eo);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/time";
    for (int i = 0; i < 16; ++i) b->requests.push_back(WebClient::Shared().Get(url));
    b->engine->RunFrames(3);  // connections made, all waiting for an answer
    // The closure shares ownership of the rig, so engine, listener and requests live until the
    // last copy of the function is gone.
    return [b] { b->engine->RunFrame(); };
}

}  // namespace

void RegisterServicesStartup() {
    AppCommands::AddOption({"notification", "TITLE", "start as if opened from the notification TITLE", {}});
    AppCommands::AddOption({"ad-fill-rate", "R", "share of ad loads that fill, 0..1 (default 1)", CheckUnit});
    AppCommands::AddOption({"ad-latency", "S", "seconds an ad load takes (default 1)", CheckSeconds});
    AppCommands::AddOption({"ad-duration", "S", "seconds a full-screen ad runs (default 5)", CheckSeconds});
    AppCommands::AddOption(
        {"ad-failures", "PATTERN", "ad loads per unit, cycled: x fails, o fills", CheckFailurePattern});
    AppCommands::AddBenchFigure("web.frame_16_requests_waiting", PrepareWebBench, 200, 50);
    // The lambda reads the count when the field is asked for, not at registration.
    AppCommands::AddSummaryField("analytics_events",
                                 [] { return std::to_string(AnalyticsSink::getInstance().eventCount()); });
}

void StartServicesStartup(Engine& engine, const AppOptions& o) { StartServices(engine, o); }

}  // namespace swish
